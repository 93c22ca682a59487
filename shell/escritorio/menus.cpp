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

void AñadeSerie(std::vector<ElementoMenú>& árbol, int nivel, const std::string& nombre, AcciónMenú acción,
                const std::vector<const char*>& títulos) {
  for (std::size_t j = 0; j < títulos.size(); ++j) {
    árbol.push_back(
        {nivel, Guarda(nombre + "(" + std::to_string(j) + ")"), títulos[j], acción, nullptr, static_cast<int>(j)});
  }
}

std::vector<ElementoMenú> ConstruyeÁrbol() {
  using A = AcciónMenú;
  const std::vector<const char*> zoom{"X2", "X4", "X8", "/2", "/4", "/8"};
  std::vector<ElementoMenú> a;
  a.push_back({1, "Archivo", "&Archivo"});
  a.push_back({2, "Abrir", "&Abrir…", A::Abrir, nullptr, -1, "Ctrl+O"});
  a.push_back({2, "Guardar", "&Guardar", A::Guardar, nullptr, -1, "Ctrl+S"});
  a.push_back({2, "GuardarComo", "Guardar &como…", A::GuardarComo, nullptr, -1, "Ctrl+Shift+S"});
  a.push_back({2, "Separador14", "-"});
  a.push_back({2, "ExportarGráfica", "&Exportar gráfica…", A::ExportarGráfica});
  a.push_back({2, "Imprimir", "&Imprimir"});
  a.push_back({3, "ImprimirGráfica", "Ventana gráfica", A::ImprimirGráfica});
  a.push_back({3, "ImprimirTexto", "Ventana texto", A::ImprimirTexto});
  a.push_back({2, "Separador10", "-"});
  a.push_back({2, "Salir", "&Salir", A::Salir});

  a.push_back({1, "MenúZoomGráfica", "&Zoom Gráfica"});
  AñadeSerie(a, 2, "ZoomGráfica", A::ZoomGráfica, zoom);

  a.push_back({1, "MenúZoomEjes(0)", "Z&oom Ejes"});
  a.push_back({2, "MenúZoomEjeX", "Eje X"});
  AñadeSerie(a, 3, "ZoomEjeX", A::ZoomEjeX, zoom);
  a.push_back({2, "MenúZoomEjeY", "Eje Y"});
  AñadeSerie(a, 3, "ZoomEjeY", A::ZoomEjeY, zoom);
  a.push_back({2, "MenúZoomEjesXY", "Ejes X e Y"});
  AñadeSerie(a, 3, "ZoomEjesXY", A::ZoomEjesXY, zoom);
  a.push_back({2, "Separador11", "-"});
  a.push_back({2, "ValoresPorDefectoEjes", "&Valores por defecto", A::ValoresPorDefectoEjes});

  a.push_back({1, "Números", "Números"});
  a.push_back({2, "HallarNúmerosPrimos", "Hallar números primos", A::Operación, "Hallar números primos"});
  a.push_back({2, "DescomponerFactoresPrimos", "Descomponer en factores primos", A::Operación, "Hallar factores primos"});
  a.push_back({2, "Separador5", "-"});
  a.push_back({2, "HallarDivisores", "Hallar divisores", A::Operación, "Hallar divisores"});
  a.push_back({2, "Separador6", "-"});
  a.push_back({2, "HallarMínimoComúnMúltiplo", "Hallar mínimo común múltiplo", A::Operación, "Hallar mínimo común múltiplo"});
  a.push_back({2, "HallarMáximoComúnDivisor", "Hallar máximo común divisor", A::Operación, "Hallar máximo común divisor"});

  a.push_back({1, "EcuacionesYFunciones", "Ecuaciones y funciones"});
  a.push_back({2, "ResolverSistemaLineal", "Resolver sistema lineal", A::Operación, "Resolver sistema lineal"});
  a.push_back({2, "Separador7", "-"});
  a.push_back({2, "CálculoNúmericoUnaVariable", "Cálculo numérico con una variable"});
  a.push_back({3, "HallarSoluciones", "Hallar soluciones", A::Operación, "Hallar soluciones ecuación"});
  a.push_back({3, "Separador8", "-"});
  a.push_back({3, "HallarMáximos", "Hallar máximos", A::Operación, "Hallar máximos"});
  a.push_back({3, "HallarMínimos", "Hallar mínimos", A::Operación, "Hallar mínimos"});
  a.push_back({3, "HallarPuntosInflexión", "Hallar puntos de inflexión", A::Operación, "Hallar puntos de inflexión"});
  a.push_back({3, "Separador9", "-"});
  a.push_back({3, "HallarAreaIntervalo", "Hallar área en un intervalo", A::Operación, "Hallar área"});
  a.push_back({2, "CálculoSimbólicoUnaVariable", "Cálculo simbólico con una variable"});
  a.push_back({3, "HallarDerivada", "Hallar derivada", A::Operación, "Derivar"});
  a.push_back({3, "separador1", "-"});
  a.push_back({3, "DesarrollarTotalmente", "Desarrollar totalmente", A::Operación, "Desarrollo completo"});
  a.push_back({3, "DesarrollarSimplificadamente", "Desarrollar simplificadamente", A::Operación, "Desarrollo simplificado"});
  a.push_back({3, "Separador2", "-"});
  a.push_back({3, "HallarEcuaciónTangente", "Hallar la ecuación de la tangente a un punto", A::Operación, "Hallar tangente"});
  a.push_back({3, "HallarEcuaciónSecante", "Hallar la ecuación de la secante a dos puntos", A::Operación, "Hallar secante"});
  a.push_back({3, "Separador3", "-"});
  a.push_back({3, "SimplificarFunciónRacional", "Simplificar función racional", A::Operación, "Simplificar función racional"});
  a.push_back({3, "FactorizarFunciónRacional", "Factorizar función racional", A::Operación, "Factorizar función racional"});
  a.push_back({3, "MáximoComúnDivisorFuncionesRacionales", "Máximo común divisor funciones racionales", A::Operación,
               "Máximo común divisor función racional"});
  a.push_back({3, "MínimoComúnMúltiploFuncionesRacionales", "Mínimo común múltiplo funciones racionales", A::Operación,
               "Mínimo común múltiplo función racional"});
  a.push_back({2, "CálculoSimbólicoMultivariable", "Cálculo simbólico con más de una variable"});
  a.push_back({3, "DesarrollarTotalmenteMultivariable", "Desarrollar totalmente", A::Operación, "Desarrollo completo multivariable"});
  a.push_back({3, "DesarrollarSimplificadamenteMultivariable", "Desarrollar simplificadamente", A::Operación,
               "Desarrollo simplificado multivariable"});
  a.push_back({2, "separador12", "-"});
  a.push_back({2, "ConVertirCoeficientesFracciónContinua", "Convertir coeficienes a fracción continua", A::Operación,
               "Convertir coeficientes a fracción continua"});
  a.push_back({2, "separador13", "-"});
  a.push_back({2, "HallarPolinomioLagrange", "Hallar polinomio de Lagrange", A::Operación, "Hallar polinomio de Lagrange"});

  a.push_back({1, "Configuración", "&Configuración"});
  a.push_back({2, "MétodoDibujo", "&Método de Dibujo"});
  a.push_back({3, "OrdenMenúPuntos", "&Puntos", A::MétodoPuntos});
  a.push_back({3, "OrdenMenúLíneas", "&Líneas", A::MétodoLíneas});
  a.push_back({2, "MenúNúmeroPuntos", "&Número de puntos a trazar"});
  AñadeSerie(a, 3, "NúmeroPuntos", A::NúmeroPuntos, {"150", "300", "600", "1200", "2400", "4800"});
  a.push_back({2, "OrdenCifrasRedondeo", "&Cifras redondeo en números"});
  std::vector<const char*> cifras;
  for (int j = 0; j <= 15; ++j) cifras.push_back(Guarda(std::to_string(j)));
  AñadeSerie(a, 3, "RedondeoNúmeros", A::RedondeoNúmeros, cifras);
  a.push_back({2, "FijarPuntosExtremos", "&Fijar puntos extremos manualmente", A::FijarPuntosExtremos});
  a.push_back({2, "MostrarCuadrícula", "Mostrar cuadrícula y escala", A::MostrarCuadrícula});

  a.push_back({1, "Ayuda", "Ayuda"});
  a.push_back({2, "Contenido", "Contenido", A::Contenido});
  a.push_back({2, "AcercaDe", "Acerca de", A::AcercaDe});
  return a;
}

}  // namespace

const std::vector<ElementoMenú>& ÁrbolMenús() {
  static const std::vector<ElementoMenú> árbol = ConstruyeÁrbol();
  return árbol;
}

}  // namespace dorvalis
