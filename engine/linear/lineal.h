// Linear systems in X(1) .. X(256): the checks of the equations as they are read, the augmented
// matrix, its Gauss-Jordan elimination and the text of each solution.
//
// Inside the engines the variable X(i) is the text "SLN(i)". Every decision whether a value is
// zero is taken on the value rounded to CifrasRedondeo decimals; the arithmetic keeps the
// unrounded values. Rows, columns and indices are 16-bit and count from 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/servicios.h"
#include "engine/expression/calculo.h"

namespace dorvalis {

inline constexpr std::int16_t MaximoIncognitas = 256;

// The augmented coefficient matrix: rows 1..Filas (one per equation, in the order of the data
// lines), columns 1..Columnas; the last column is the right-hand side.
class Matriz {
 public:
  Matriz() = default;
  // Filled with zeros.
  Matriz(std::int16_t filas, std::int16_t columnas);

  std::int16_t Filas() const { return filas_; }
  std::int16_t Columnas() const { return columnas_; }
  // The number of unknowns n: every column but the right-hand side.
  std::int16_t Incognitas() const { return static_cast<std::int16_t>(columnas_ - 1); }

  double& operator()(int fila, int columna) { return valores_[Posicion(fila, columna)]; }
  double operator()(int fila, int columna) const { return valores_[Posicion(fila, columna)]; }

 private:
  // Row-major, so that a row operation walks memory in order.
  std::size_t Posicion(int fila, int columna) const {
    return static_cast<std::size_t>(fila - 1) * static_cast<std::size_t>(columnas_) +
           static_cast<std::size_t>(columna - 1);
  }

  std::int16_t filas_ = 0;
  std::int16_t columnas_ = 0;
  std::vector<double> valores_;
};

// What reading the equations of one system marks, and the rows its elimination has used.
struct EstadoLineal {
  // Element i is true when X(i) occurs in an accepted equation; element 0 unused.
  std::array<bool, MaximoIncognitas + 1> VariableUsada{};
  // Element r is true once row r has served as a pivot row; element 0 unused.
  std::vector<bool> FilaUsada{false};
};


// ---- Reading the equations -------------------------------------------------------------------

// s with every "X(" and then every "x(" written "SLN(". With origen, also the position in s,
// from 1, of each character of the result (a byte's: the character's up to the first one that
// is not ASCII, which is as far as the syntax check reads).
std::string Sustituye1(const std::string& s, std::vector<int>* origen = nullptr);
// True when s holds exactly one "=", neither first nor last; otherwise false with the reason in d.
bool IgualdadCorrecta(const std::string& s, Diagnosticos& d);
// True when the expanded equation e is linear in variables of index 1..256 (marking them in
// VariableUsada); a fraction "(N)/(D)" is replaced by its numerator. The reason in d on false.
bool SintaxisSln(EstadoLineal& sistema, std::string& e, Diagnosticos& d);
// True when the first "SLN(" of the factor t carries an index 1..256, which it marks in
// VariableUsada; otherwise false with the range message in d.
bool IndiceCorrectoSln(EstadoLineal& sistema, const std::string& t, Diagnosticos& d);

// One data line with its variables written "SLN(": checked (both sides, each with its own
// message), brought to one side as left - (right), expanded, and checked by SintaxisSln. False
// once a check has failed, its messages in d. Sintaxis accepts "SLN(" only during its own checks.
bool CargaEcuacionSln(Calculo& cal, EstadoLineal& sistema, std::string& e, Diagnosticos& d);

// ---- Elimination -----------------------------------------------------------------------------

// The rounded zero test: Redondea(v, CifrasRedondeo) is 0.
bool EsCeroSln(Calculo& cal, double v);
// The highest index marked in VariableUsada, 0 when none is.
std::int16_t DevMayorIncognitaSln(const EstadoLineal& sistema);
// The matrix of the accepted equations (element 0 empty): one row each, n + 1 columns with n the
// highest variable used; the constant of each equation goes to the right-hand side.
Matriz CargaMatrizSln(const EstadoLineal& sistema, const std::vector<std::string>& ecuaciones);
// With reinicia, clears FilaUsada for the rows of the matrix and answers false. Otherwise finds
// the first row not used yet whose column k is not zero, marks it and answers true.
bool CoeficienteSln(Calculo& cal, EstadoLineal& sistema, const Matriz& matriz, std::int16_t k, std::int16_t& fila,
                    bool reinicia);
// Eliminates column k from every row but p; the pivot row stays as it is.
void TrasformarSln(Matriz& matriz, std::int16_t k, std::int16_t p);
// Pivots on every used column in increasing order.
void EliminaSln(Calculo& cal, EstadoLineal& sistema, Matriz& matriz);
// The first row whose coefficients are all zero but whose right-hand side is not; 0 when none is.
std::int16_t DevEcuacionIncompatibleSln(Calculo& cal, const Matriz& matriz);
// True when column k is the first non-zero coefficient column of some row (the first such row
// goes to fila).
bool EsLiderSln(Calculo& cal, std::int16_t k, std::int16_t& fila, const Matriz& matriz);
// For every column k (element 0 unused) the row that EsLiderSln would find, or 0: one pass over
// the matrix instead of one per column.
std::vector<std::int16_t> DevLideresSln(Calculo& cal, const Matriz& matriz);
// The solution of the leading column k of row p, as the full expansion writes it: the
// right-hand side minus the other columns times their variables "SLN(c)", over the pivot, each
// coefficient rounded once to CifrasRedondeo decimals and the zero ones left out.
std::string DevSolucionSln(Calculo& cal, const Matriz& matriz, std::int16_t k, std::int16_t p);

}  // namespace dorvalis
