// What the graph shows beyond the four functions: the result of the last operation about one
// function, and the derivatives of the functions; their menu items and the derivatives' values in
// the tooltips of the values at the cursor.
#include <algorithm>
#include <string>
#include <utility>

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include "shell/escritorio/ajustes.h"
#include "shell/escritorio/frm_graficas.h"
#include "shell/escritorio/refresco.h"
#include "workbench/mesa.h"

namespace dorvalis {

namespace {

QString Q(const std::string& texto) { return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())); }

std::string SinEspacios(const std::string& texto) {
  const auto inicio = texto.find_first_not_of(' ');
  if (inicio == std::string::npos) return "";
  return texto.substr(inicio, texto.find_last_not_of(' ') - inicio + 1);
}

// The caption of a point: its two numbers as the answer wrote them.
std::string Rotulo(const ResultadoGrafico::Punto& p) {
  return "(" + SinEspacios(p.textoX) + "; " + SinEspacios(p.textoY) + ")";
}

const QString NombreBorrar = QStringLiteral("BorrarResultados");

// What the graph draws of an operation's result.
ResultadoDibujado DibujoDe(const ResultadoGrafico& r) {
  using Clase = ResultadoGrafico::Clase;
  ResultadoDibujado d;
  d.funcion = r.funcion;
  for (const ResultadoGrafico::Punto& p : r.puntos) d.puntos.push_back({p.x, p.y, Rotulo(p)});
  switch (r.clase) {
    case Clase::Area:
      d.conArea = true;
      d.desde = std::min(r.desde, r.hasta);
      d.hasta = std::max(r.desde, r.hasta);
      break;
    case Clase::Derivada: d.curva = r.derivada; break;
    case Clase::Tangente:
    case Clase::Secante:
      // Only a line the answer gave: "No existe tangente" leaves the function alone.
      d.conRecta = !r.puntos.empty();
      d.pendiente = r.pendiente;
      d.ordenada = r.ordenada;
      break;
    case Clase::Ninguna:
    case Clase::Soluciones:
    case Clase::Maximos:
    case Clase::Minimos:
    case Clase::Inflexiones:
      break;
  }
  return d;
}

}  // namespace

void FrmGraficas::EnlazaResultados() {
  Accion(QStringLiteral("MostrarResultados"))->setCheckable(true);
  Accion(QStringLiteral("MostrarResultados"))->setChecked(grafica.MostrarResultados);
  for (int j = 0; j < 2 * NumeroFunciones; ++j)
    if (QAction* a = Accion(QStringLiteral("DibujarDerivada(%1)").arg(j))) a->setCheckable(true);

  auto* borrar = new QAction(QStringLiteral("Borrar resultados"), this);
  borrar->setObjectName(NombreBorrar);
  borrar->setEnabled(false);
  acciones_[NombreBorrar] = borrar;
  connect(borrar, &QAction::triggered, this, [this] { refresco_->Ejecuta([this] { BorrarResultados_Click(); }); });

  grafica.AlCambiarDerivadas = [this](int i, const std::string& texto) {
    txtFxValor[static_cast<std::size_t>(i)]->setToolTip(Q(texto));
  };
}

void FrmGraficas::AnadeResultadosAlMenu(QMenu* menu) {
  menu->addSeparator();
  menu->addAction(Accion(NombreBorrar));
  menu->addAction(Accion(QStringLiteral("MostrarResultados")));
  if (QAction* derivadas = Accion(QStringLiteral("MenúDerivadas")); derivadas && derivadas->menu())
    menu->addMenu(derivadas->menu());
}

void FrmGraficas::MostrarResultados_Click() {
  QAction* accion = Accion(QStringLiteral("MostrarResultados"));
  // The item has already changed its tick when it reports the click.
  grafica.CambiaResultados(accion->isChecked());
  accion->setChecked(grafica.MostrarResultados);
  if (describeGrafica_) describeGrafica_();
  AjustesPrograma()->setValue(ClaveResultados, grafica.MostrarResultados);
}

void FrmGraficas::DibujarDerivada_Click(int j) {
  QAction* accion = Accion(QStringLiteral("DibujarDerivada(%1)").arg(j));
  if (!accion || j < 0 || j >= 2 * NumeroFunciones) return;
  const int i = j / 2, orden = j % 2 + 1;
  grafica.CambiaDerivada(i, orden, accion->isChecked());
  accion->setChecked(grafica.DibujarDerivada[static_cast<std::size_t>(i)][static_cast<std::size_t>(orden - 1)]);
  if (describeGrafica_) describeGrafica_();
}

void FrmGraficas::BorrarResultados_Click() {
  grafica.BorraResultado();
  Accion(NombreBorrar)->setEnabled(grafica.HayResultado());
  if (describeGrafica_) describeGrafica_();
}

void FrmGraficas::MuestraResultado(const ResultadoGrafico& resultado) {
  if (resultado.clase == ResultadoGrafico::Clase::Ninguna) return;
  ResultadoDibujado dibujo = DibujoDe(resultado);
  refresco_->Ejecuta([this, &dibujo] { grafica.PonResultado(std::move(dibujo)); });
  Accion(NombreBorrar)->setEnabled(grafica.HayResultado());
  if (describeGrafica_) describeGrafica_();
}

}  // namespace dorvalis
