// Reading txtSalida into data lines, pointing at a line, appending answers.
#include <string>
#include <vector>

#include "engine/expression/expresion.h"
#include "workbench/mesa.h"

namespace dorvalis {

thread_local EstadoMesa Mesa;

void ReiniciaMesa() { Mesa = EstadoMesa{}; }

namespace {

// The 16-bit position counter of the reading loop runs to length + 3.
constexpr int LímiteMesa = 32764;

// The text of the workbench, or of the given box when no workbench is installed.
std::string TextoMesa(const CajaTexto& caja) { return Mesa.txtSalida ? Mesa.txtSalida->Texto() : caja.Texto(); }

// Only spaces count as blank; a tab is an ordinary character.
std::string::size_type PrimerNoEspacio(const std::string& línea) { return línea.find_first_not_of(' '); }

}  // namespace

void LeeTextBox(CajaTexto& caja, std::vector<std::string>& líneas) {
  líneas.assign(1, "");
  std::string texto = TextoMesa(caja);
  if (&caja != Mesa.txtSalida) caja.PonTexto(texto);
  if (LongitudCaracteres(texto) > LímiteMesa) LanzaFallo(FalloDesbordamiento);

  // First pass: every CR LF ends a line; lone CR or LF stay inside their line.
  std::vector<std::string> brutas;
  std::string::size_type inicio = 0;
  for (;;) {
    auto p = texto.find(CRLF, inicio);
    if (p == std::string::npos) {
      brutas.push_back(texto.substr(inicio));
      break;
    }
    brutas.push_back(texto.substr(inicio, p - inicio));
    inicio = p + 2;
  }

  // Second pass: blank and comment lines go; a data line ends before its first apostrophe.
  std::vector<std::string> datos{""};
  for (const auto& línea : brutas) {
    auto p = PrimerNoEspacio(línea);
    if (p == std::string::npos || línea[p] == '\'') continue;
    datos.push_back(línea.substr(0, línea.find('\'')));
  }
  líneas = std::move(datos);
}

void SeleccionaLínea(CajaTexto& caja, const std::string& línea) {
  std::string texto = TextoMesa(caja);
  auto p = texto.find(línea);
  // A line that is no longer in the text (the box changed under us) gets the focus only.
  if (p != std::string::npos)
    caja.Selecciona(LongitudCaracteres(texto.substr(0, p)), LongitudCaracteres(línea));
  caja.Enfoca();
}

void SeleccionaLíneaDatos(const std::string& línea) {
  if (Mesa.txtSalida) SeleccionaLínea(*Mesa.txtSalida, línea);
}

void AñadeRespuesta(const std::string& respuesta) {
  if (!Mesa.txtSalida) return;
  Mesa.txtSalida->PonTexto(Mesa.txtSalida->Texto() + respuesta);
}

}  // namespace dorvalis
