// Printing: the graph page (curves, axes, labels, cursor and legend in the frame -10..10 by
// 10..-30) and the workbench text in lines of at most 80 characters.
#include <optional>

#include "engine/expression/expresion.h"
#include "graph/grafica.h"

namespace dorvalis {

namespace {

constexpr int AnchoLíneaImpresa = 80;
// The workbench's own limit: its 16-bit position runs to the length plus 3.
constexpr int LímiteTextoImpreso = 32764;
constexpr Color Negro{0, 0, 0};
constexpr Color Verde{0, 255, 0};

// A value of the legend: unrounded, a space before it when not negative and one after it.
std::string ValorLeyenda(double valor) { return TextoEspaciado(valor) + " "; }

// Runs one step of a print. Answers the failure's description, or nothing.
template <class Acción>
std::optional<std::string> FalloDe(Acción&& acción) {
  try {
    acción();
    return std::nullopt;
  } catch (...) {
    return TraduceFalloActual().descripción;
  }
}

// After a failure: drops what was drawn and asks whether to try again.
bool Reintenta(Impresora& impresora, const std::string& descripción) {
  FalloDe([&] { impresora.AbandonaDocumento(); });
  return PreguntaReintentar("Se produjo el siguiente error: " + descripción) == Respuesta::Reintentar;
}

// Byte length of the first n characters of a UTF-8 text from a byte position.
std::size_t BytesDe(const std::string& texto, std::size_t desde, int caracteres) {
  std::size_t p = desde;
  for (int k = 0; k < caracteres && p < texto.size(); ++k) {
    const std::size_t largo = BytesCarácter(texto, p);
    p += largo ? largo : 1;
  }
  return p - desde;
}

}  // namespace

std::vector<std::string> LíneasImpresas(const std::string& texto) {
  std::vector<std::string> impresas;
  std::size_t pos = 0;
  while (pos < texto.size()) {
    std::size_t fin = texto.find("\r\n", pos);
    if (fin == std::string::npos) fin = texto.size();
    const std::string línea = texto.substr(pos, fin - pos);
    if (LongitudCaracteres(línea) > AnchoLíneaImpresa) {
      for (std::size_t p = 0; p < línea.size();) {
        const std::size_t n = BytesDe(línea, p, AnchoLíneaImpresa);
        impresas.push_back(línea.substr(p, n));
        p += n;
      }
    } else {
      impresas.push_back(línea);
    }
    pos = fin + 2;
  }
  return impresas;
}

void Gráfica::ImprimeGráficas(Impresora& impresora) {
  impresora.PonFuente("Arial", 12);
  impresora.PonEscala(-10, 10, 20, -40);

  DibujaFunciones(impresora);

  // An axis outside the graph's frame would cross the legend below it or leave the paper.
  const double y0 = DevYlógico(0), x0 = DevXlógico(0);
  if (-10 <= y0 && y0 <= 10) impresora.Línea(-10, y0, 10, y0, Negro);
  if (-10 <= x0 && x0 <= 10) impresora.Línea(x0, 10, x0, -10, Negro);

  impresora.PonColorTexto(Negro);
  const struct {
    double x, y;
    const char* texto;
  } rótulos[] = {{-9.5, 0, "-X"}, {9.5, 0, "+X"}, {0, 9.5, "+Y"}, {0, -10, "-Y"}};
  for (const auto& r : rótulos) {
    impresora.PonPosiciónTexto(r.x, r.y);
    impresora.ImprimeLínea(r.texto);
  }

  const double cursor = DevXlógico(PuntoX);
  impresora.Línea(cursor, 10, cursor, -10, Verde);

  // Only the first line starts at the centre; each printed line moves to the left edge.
  impresora.PonPosiciónTexto(0, -15);
  for (int i = 0; i < NúmeroFunciones; ++i) {
    if (!FunciónActivada[i] || !txtfx[i]) continue;
    impresora.PonColorTexto(DevColor(i));
    impresora.ImprimeLínea("f" + std::to_string(i) + "(X)=" + txtfx[i]->Texto());
  }
  impresora.PonColorTexto(Verde);
  impresora.ImprimeLínea(" X=" + ValorLeyenda(PuntoX));
  impresora.PonColorTexto(Negro);
  impresora.ImprimeLínea("+X=" + ValorLeyenda(MásX));
  impresora.ImprimeLínea("-X=" + ValorLeyenda(MenosX));
  impresora.ImprimeLínea("+Y=" + ValorLeyenda(MásY));
  impresora.ImprimeLínea("-Y=" + ValorLeyenda(MenosY));
  impresora.TerminaDocumento();
}

void Gráfica::ImprimirGráfica(Impresora& impresora) {
  for (;;) {
    bool elegida = false;
    const auto fallo = FalloDe([&] { elegida = impresora.MuestraDiálogo(); });
    if (!fallo) {
      if (!elegida) return;  // cancelled: nothing printed, nothing said
      break;
    }
    if (!Reintenta(impresora, *fallo)) return;
  }
  for (;;) {
    const auto fallo = FalloDe([&] { ImprimeGráficas(impresora); });
    if (!fallo || !Reintenta(impresora, *fallo)) return;
  }
}

void ImprimetxtSalida(Impresora& impresora, const std::string& texto) {
  if (!impresora.MuestraDiálogo()) return;
  // Checked before the first line, so a text too long leaves no half-printed document.
  if (LongitudCaracteres(texto) > LímiteTextoImpreso) LanzaFallo(FalloDesbordamiento);
  impresora.PonFuente("Arial", 14);
  for (const std::string& línea : LíneasImpresas(texto)) impresora.ImprimeLínea(línea);
  impresora.TerminaDocumento();
}

void ImprimirTexto(Impresora& impresora, const CajaTexto& caja) {
  for (;;) {
    const auto fallo = FalloDe([&] { ImprimetxtSalida(impresora, caja.Texto()); });
    if (!fallo || !Reintenta(impresora, *fallo)) return;
  }
}

}  // namespace dorvalis
