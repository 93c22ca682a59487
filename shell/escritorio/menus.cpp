#include "shell/escritorio/menus.h"

#include <deque>
#include <string>

namespace dorvalis {

namespace {

// The array item names are built once and live as long as the program.
// A deque keeps its elements in place as it grows, so the pointers handed out stay valid.
std::deque<std::string>& Nombres() {
  static std::deque<std::string> nombres;
  return nombres;
}

const char* Guarda(std::string texto) {
  auto& nombres = Nombres();
  nombres.push_back(std::move(texto));
  return nombres.back().c_str();
}

void AñadeSerie(std::vector<ElementoMenú>& árbol, int nivel, const std::string& nombre,
                const std::vector<const char*>& títulos) {
  for (std::size_t j = 0; j < títulos.size(); ++j)
    árbol.push_back({nivel, Guarda(nombre + "(" + std::to_string(j) + ")"), títulos[j], nullptr});
}

std::vector<ElementoMenú> ConstruyeÁrbol() {
  const std::vector<const char*> zoom{"X2", "X4", "X8", "/2", "/4", "/8"};
  std::vector<ElementoMenú> a;
  a.push_back({1, "Archivo", "&Archivo", nullptr});
  a.push_back({2, "Abrir", "&Abrir…", nullptr});
  a.push_back({2, "Guardar", "&Guardar", nullptr});
  a.push_back({2, "GuardarComo", "Guardar &como…", nullptr});
  a.push_back({2, "Separador14", "-", nullptr});
  a.push_back({2, "ExportarGráfica", "&Exportar gráfica…", nullptr});
  a.push_back({2, "Imprimir", "&Imprimir", nullptr});
  a.push_back({3, "ImprimirGráfica", "Ventana gráfica", nullptr});
  a.push_back({3, "ImprimirTexto", "Ventana texto", nullptr});
  a.push_back({2, "Separador10", "-", nullptr});
  a.push_back({2, "Salir", "&Salir", nullptr});

  a.push_back({1, "MenúZoomGráfica", "&Zoom Gráfica", nullptr});
  AñadeSerie(a, 2, "ZoomGráfica", zoom);

  a.push_back({1, "MenúZoomEjes(0)", "Z&oom Ejes", nullptr});
  a.push_back({2, "MenúZoomEjeX", "Eje X", nullptr});
  AñadeSerie(a, 3, "ZoomEjeX", zoom);
  a.push_back({2, "MenúZoomEjeY", "Eje Y", nullptr});
  AñadeSerie(a, 3, "ZoomEjeY", zoom);
  a.push_back({2, "MenúZoomEjesXY", "Ejes X e Y", nullptr});
  AñadeSerie(a, 3, "ZoomEjesXY", zoom);
  a.push_back({2, "Separador11", "-", nullptr});
  a.push_back({2, "ValoresPorDefectoEjes", "&Valores por defecto", nullptr});

  a.push_back({1, "Números", "Números", nullptr});
  a.push_back({2, "HallarNúmerosPrimos", "Hallar números primos", "Hallar números primos"});
  a.push_back({2, "DescomponerFactoresPrimos", "Descomponer en factores primos", "Hallar factores primos"});
  a.push_back({2, "Separador5", "-", nullptr});
  a.push_back({2, "HallarDivisores", "Hallar divisores", "Hallar divisores"});
  a.push_back({2, "Separador6", "-", nullptr});
  a.push_back({2, "HallarMínimoComúnMúltiplo", "Hallar mínimo común múltiplo", "Hallar mínimo común múltiplo"});
  a.push_back({2, "HallarMáximoComúnDivisor", "Hallar máximo común divisor", "Hallar máximo común divisor"});

  a.push_back({1, "EcuacionesYFunciones", "Ecuaciones y funciones", nullptr});
  a.push_back({2, "ResolverSistemaLineal", "Resolver sistema lineal", "Resolver sistema lineal"});
  a.push_back({2, "Separador7", "-", nullptr});
  a.push_back({2, "CálculoNúmericoUnaVariable", "Cálculo numérico con una variable", nullptr});
  a.push_back({3, "HallarSoluciones", "Hallar soluciones", "Hallar soluciones ecuación"});
  a.push_back({3, "Separador8", "-", nullptr});
  a.push_back({3, "HallarMáximos", "Hallar máximos", "Hallar máximos"});
  a.push_back({3, "HallarMínimos", "Hallar mínimos", "Hallar mínimos"});
  a.push_back({3, "HallarPuntosInflexión", "Hallar puntos de inflexión", "Hallar puntos de inflexión"});
  a.push_back({3, "Separador9", "-", nullptr});
  a.push_back({3, "HallarAreaIntervalo", "Hallar área en un intervalo", "Hallar área"});
  a.push_back({2, "CálculoSimbólicoUnaVariable", "Cálculo simbólico con una variable", nullptr});
  a.push_back({3, "HallarDerivada", "Hallar derivada", "Derivar"});
  a.push_back({3, "separador1", "-", nullptr});
  a.push_back({3, "DesarrollarTotalmente", "Desarrollar totalmente", "Desarrollo completo"});
  a.push_back({3, "DesarrollarSimplificadamente", "Desarrollar simplificadamente", "Desarrollo simplificado"});
  a.push_back({3, "Separador2", "-", nullptr});
  a.push_back({3, "HallarEcuaciónTangente", "Hallar la ecuación de la tangente a un punto", "Hallar tangente"});
  a.push_back({3, "HallarEcuaciónSecante", "Hallar la ecuación de la secante a dos puntos", "Hallar secante"});
  a.push_back({3, "Separador3", "-", nullptr});
  a.push_back({3, "SimplificarFunciónRacional", "Simplificar función racional", "Simplificar función racional"});
  a.push_back({3, "FactorizarFunciónRacional", "Factorizar función racional", "Factorizar función racional"});
  a.push_back({3, "MáximoComúnDivisorFuncionesRacionales", "Máximo común divisor funciones racionales",
               "Máximo común divisor función racional"});
  a.push_back({3, "MínimoComúnMúltiploFuncionesRacionales", "Mínimo común múltiplo funciones racionales",
               "Mínimo común múltiplo función racional"});
  a.push_back({2, "CálculoSimbólicoMultivariable", "Cálculo simbólico con más de una variable", nullptr});
  a.push_back({3, "DesarrollarTotalmenteMultivariable", "Desarrollar totalmente", "Desarrollo completo multivariable"});
  a.push_back({3, "DesarrollarSimplificadamenteMultivariable", "Desarrollar simplificadamente",
               "Desarrollo simplificado multivariable"});
  a.push_back({2, "separador12", "-", nullptr});
  a.push_back({2, "ConVertirCoeficientesFracciónContinua", "Convertir coeficienes a fracción continua",
               "Convertir coeficientes a fracción continua"});
  a.push_back({2, "separador13", "-", nullptr});
  a.push_back({2, "HallarPolinomioLagrange", "Hallar polinomio de Lagrange", "Hallar polinomio de Lagrange"});

  a.push_back({1, "Configuración", "&Configuración", nullptr});
  a.push_back({2, "MétodoDibujo", "&Método de Dibujo", nullptr});
  a.push_back({3, "OrdenMenúPuntos", "&Puntos", nullptr});
  a.push_back({3, "OrdenMenúLíneas", "&Líneas", nullptr});
  a.push_back({2, "MenúNúmeroPuntos", "&Número de puntos a trazar", nullptr});
  AñadeSerie(a, 3, "NúmeroPuntos", {"150", "300", "600", "1200", "2400", "4800"});
  a.push_back({2, "OrdenCifrasRedondeo", "&Cifras redondeo en números", nullptr});
  std::vector<const char*> cifras;
  for (int j = 0; j <= 15; ++j) cifras.push_back(Guarda(std::to_string(j)));
  AñadeSerie(a, 3, "RedondeoNúmeros", cifras);
  a.push_back({2, "FijarPuntosExtremos", "&Fijar puntos extremos manualmente", nullptr});

  a.push_back({1, "Ayuda", "Ayuda", nullptr});
  a.push_back({2, "Contenido", "Contenido", nullptr});
  a.push_back({2, "AcercaDe", "Acerca de", nullptr});
  return a;
}

}  // namespace

const std::vector<ElementoMenú>& ÁrbolMenús() {
  static const std::vector<ElementoMenú> árbol = ConstruyeÁrbol();
  return árbol;
}

}  // namespace dorvalis
