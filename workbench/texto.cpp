// Reading txtSalida into data lines, pointing at a line, appending answers.
#include <string>
#include <vector>

#include "engine/expression/expresion.h"
#include "workbench/mesa.h"

namespace dorvalis {

const std::vector<std::int32_t>& TablaPrimos(const Mesa& mesa) {
  return mesa.Primos ? mesa.Primos->Tabla : PrimosDeCriba();
}

namespace {

// The text of the workbench, or of the given box when no workbench is installed.
std::string TextoMesa(const Mesa& mesa, const CajaTexto& caja) {
  return mesa.txtSalida ? mesa.txtSalida->Texto() : caja.Texto();
}

// Only spaces count as blank; a tab is an ordinary character.
std::string::size_type PrimerNoEspacio(const std::string& linea) { return linea.find_first_not_of(' '); }

}  // namespace

void LeeTextBox(const Mesa& mesa, CajaTexto& caja, std::vector<std::string>& lineas) {
  lineas.assign(1, "");
  std::string texto = TextoMesa(mesa, caja);
  if (&caja != mesa.txtSalida) caja.PonTexto(texto);
  if (LongitudCaracteres(texto) > LimiteMesa) LanzaFallo(FalloDesbordamiento);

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
  for (const auto& linea : brutas) {
    auto p = PrimerNoEspacio(linea);
    if (p == std::string::npos || linea[p] == '\'') continue;
    datos.push_back(linea.substr(0, linea.find('\'')));
  }
  lineas = std::move(datos);
}

void SeleccionaLinea(const Mesa& mesa, CajaTexto& caja, const std::string& linea) {
  std::string texto = TextoMesa(mesa, caja);
  auto p = texto.find(linea);
  // A line that is no longer in the text (the box changed under us) gets the focus only.
  if (p != std::string::npos)
    caja.Selecciona(LongitudCaracteres(texto.substr(0, p)), LongitudCaracteres(linea));
  caja.Enfoca();
}

void SeleccionaLineaDatos(Mesa& mesa, const std::string& linea) {
  if (mesa.txtSalida) SeleccionaLinea(mesa, *mesa.txtSalida, linea);
}

void AnadeRespuesta(Mesa& mesa, const std::string& respuesta) {
  if (!mesa.txtSalida) return;
  mesa.txtSalida->PonTexto(mesa.txtSalida->Texto() + respuesta);
}

}  // namespace dorvalis
