// Like terms and equal bases decided by structure where structure decides it. A literal part that
// is a product of powers of X and of numbered variables "SLN(k)", each at most once, with plain
// numeric exponents, has a canonical key, and two such literals are alike exactly when their keys
// are equal. Any other product of factors (functions, quotients, symbolic exponents, repeated
// bases) has a key of its factors: the factor texts sorted, a plain numeric exponent written as a
// number. Equal keys of factors are the same product in another order, so alike; different
// ones can still be alike (SIN(X+1) and SIN(1+X)), which the numeric comparison of Equivalentes
// decides.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/expression/calculo.h"
#include "engine/symbolic/algebra.h"

namespace dorvalis {

// True when the literal has a key, written to clave. The empty literal (a constant term) has the
// empty key; every other literal's key is not empty, also when all its powers are 0.
bool ClaveLiteral(const std::string& literal, std::string& clave);
// True when the literal, which has no key of ClaveLiteral, is a product of factors each with a
// text of its own (no leading sign, nothing empty), its key of factors written to clave. The keys
// of the two kinds never meet: this one starts with "#", ClaveLiteral's with "@" or is empty.
bool ClaveFactores(const std::string& literal, std::string& clave);
// Which key a literal has, written to clave.
enum class TipoClave { Ninguna, Potencias, Factores };
TipoClave ClaveDe(const std::string& literal, std::string& clave);
// Equivalentes, decided by the keys when both texts have a key of powers, and alike without a
// numeric test when both have the same key of factors.
bool Semejantes(Calculo& cal, const std::string& p, const std::string& q);

// Semejantes among many texts without comparing every pair: texts are grouped by text and by key,
// and the values of an AmbitoComparaciones are sorted, so that only the texts a comparison could
// take for alike are compared. Empty texts are alike to none.
class IndiceSemejantes {
 public:
  // Texts 1..n of textos (element 0 is not read), which must outlive the index. False, with the
  // index empty, where it could not answer as Semejantes does: no scope is open, a failure code
  // is pending (the first comparison takes it), or a value is not finite; the caller then
  // compares pair by pair.
  bool Prepara(Calculo& cal, const std::vector<std::string>& textos);
  // The texts j > i (among 1..n, those with vivos[j] set) that Semejantes(textos[i], textos[j])
  // finds alike, in ascending order.
  void Posteriores(int i, const std::vector<bool>& vivos, std::vector<int>& semejantes);
  // Pushes texto onto textos, the texts the index was prepared with, as their last one, unless
  // Semejantes finds one of them alike to it (Semejante, nothing changed). Imposible where the
  // index could not answer: it must not be used again.
  enum class Anadido { Si, Semejante, Imposible };
  Anadido AnadeSiDistinto(Calculo& cal, std::vector<std::string>& textos, const std::string& texto);

 private:
  struct Entrada {
    TipoClave tipo = TipoClave::Ninguna;
    std::string clave;
    Huella huella;
  };
  bool Iguales(int i, int j) const;
  static bool Iguales(const std::string& a, const Entrada& ea, const std::string& b, const Entrada& eb);
  // Reads the values of the text into e; false where they cannot stand in the index.
  static bool LeeHuella(Calculo& cal, const std::string& texto, Entrada& e);
  void IndexaValor(const Entrada& e, int k);
  const std::vector<std::string>* textos_ = nullptr;
  std::vector<Entrada> entradas_;
  bool numerico_ = false;  // some text has no key of powers: values decide the pairs keys do not
  std::unordered_map<std::string, std::vector<int>> porTexto_, porClave_;
  // Per set of defined points, the value at the first of them with the text, in order of value.
  std::unordered_map<std::uint16_t, std::vector<std::pair<double, int>>> porValor_;
  std::vector<int> candidatos_;
};

}  // namespace dorvalis
