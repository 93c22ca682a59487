#include "shell/escritorio/archivo.h"

#include <sys/stat.h>

#include <cerrno>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QStatusBar>
#include <QStringDecoder>

#include "engine/expression/expresion.h"
#include "platform/qt/superficie_qt.h"
#include "shell/escritorio/ajustes.h"
#include "shell/escritorio/frm_graficas.h"
#include "shell/escritorio/refresco.h"

namespace dorvalis {

namespace {

const char* const FiltrosTexto = "Texto (*.txt);;Todos los archivos (*)";
const char* const FiltroTexto = "Texto (*.txt)";
// In the order of FormatoGráfica.
const char* const FiltrosGrafica = "Imagen PNG (*.png);;Dibujo SVG (*.svg);;Documento PDF (*.pdf)";
const char* const ClaveCarpeta = "archivos/carpeta";

QString Q(const char* texto) { return QString::fromUtf8(texto); }
std::string U(const QString& texto) { return texto.toStdString(); }

// Windows-1252 from 0x80 to 0x9F; its five unassigned bytes stay the control characters of
// the same number, as Windows itself reads them.
constexpr char16_t Windows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString DeWindows1252(const QByteArray& bytes) {
  QString texto;
  texto.reserve(bytes.size());
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    texto += QChar(b >= 0x80 && b < 0xA0 ? Windows1252[b - 0x80] : char16_t{b});
  }
  return texto;
}

// "«datos.txt»", the way the program's messages name a file.
std::string Nombre(const QString& ruta) { return U(QStringLiteral("«%1»").arg(QFileInfo(ruta).fileName())); }

// Why a file could not be written, in words the user can act on; else the system's own.
std::string RazonEscritura(const QString& ruta, const QString& sistema) {
  const QFileInfo archivo(ruta);
  if (archivo.isDir()) return "hay una carpeta con ese nombre";
  const QFileInfo carpeta(archivo.absolutePath());
  if (!carpeta.exists() || !carpeta.isDir()) return "la carpeta no existe";
  if (!carpeta.isWritable()) return "no tiene permiso para escribir en esa carpeta";
  return U(sistema);
}

std::unique_ptr<QSettings> Ajustes() { return AjustesPrograma(); }

}  // namespace

std::string TextoDeArchivo(const QByteArray& contenido, bool& windows1252) {
  QByteArray bytes = contenido;
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
  QString texto = utf8(bytes);
  windows1252 = utf8.hasError();
  if (windows1252) texto = DeWindows1252(bytes);
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  texto.replace(QChar('\r'), QChar('\n'));
  if (texto.endsWith(QChar('\n'))) texto.chop(1);
  texto.replace(QChar('\n'), QStringLiteral("\r\n"));
  return U(texto);
}

QByteArray ContenidoDeTexto(const std::string& texto) {
  if (texto.empty()) return {};
  QByteArray contenido(texto.data(), static_cast<qsizetype>(texto.size()));
  contenido.replace("\r\n", "\n");
  contenido += '\n';
  return contenido;
}

LecturaArchivo LeeArchivoTrabajo(const QString& ruta) {
  LecturaArchivo lectura;
  const std::string prefijo = "No se puede abrir " + Nombre(ruta) + ": ";
  const QFileInfo datos(ruta);
  if (!datos.exists()) {
    // A link with nothing at its end is not a missing file to the user who sees it there.
    struct stat estado {};
    const bool bucle = ::stat(QFile::encodeName(ruta).constData(), &estado) != 0 && errno == ELOOP;
    lectura.error = prefijo + (bucle               ? "hay un bucle de enlaces simbólicos."
                               : datos.isSymLink() ? "es un enlace simbólico a un archivo que no existe."
                                                   : "el archivo no existe.");
    return lectura;
  }
  if (datos.isDir()) {
    lectura.error = prefijo + "es una carpeta.";
    return lectura;
  }
  // A pipe or a device would be read without end, or be no text at all.
  if (!datos.isFile()) {
    lectura.error = prefijo + "no es un archivo normal.";
    return lectura;
  }
  const std::string demasiado = prefijo + "tiene más de 16 MB, más de lo que cabe en el texto de trabajo.";
  if (datos.size() > TamanoMaximoArchivo) {
    lectura.error = demasiado;
    return lectura;
  }
  QFile archivo(ruta);
  if (!archivo.open(QIODevice::ReadOnly)) {
    lectura.error = prefijo + (datos.isReadable() ? U(archivo.errorString()) : "no tiene permiso para leerlo") + ".";
    return lectura;
  }
  // One byte more than allowed tells a file that grew since it was measured.
  const QByteArray contenido = archivo.read(TamanoMaximoArchivo + 1);
  if (archivo.error() != QFileDevice::NoError) {
    lectura.error = prefijo + U(archivo.errorString()) + ".";
    return lectura;
  }
  if (contenido.size() > TamanoMaximoArchivo) {
    lectura.error = demasiado;
    return lectura;
  }
  if (contenido.contains('\0')) {
    lectura.error = prefijo + "no es un archivo de texto.";
    return lectura;
  }
  lectura.texto = TextoDeArchivo(contenido, lectura.windows1252);
  lectura.leido = true;
  return lectura;
}

std::string EscribeArchivo(const QString& ruta, const QByteArray& contenido, const std::string& que) {
  const std::string prefijo = que + " " + Nombre(ruta) + ": ";
  if (QFileInfo(ruta).isDir()) return prefijo + RazonEscritura(ruta, {}) + ".";
  QSaveFile archivo(ruta);
  if (!archivo.open(QIODevice::WriteOnly)) return prefijo + RazonEscritura(ruta, archivo.errorString()) + ".";
  if (archivo.write(contenido) != contenido.size()) {
    const QString razon = archivo.errorString();
    archivo.cancelWriting();
    archivo.commit();
    return prefijo + U(razon) + ".";
  }
  if (!archivo.commit()) return prefijo + U(archivo.errorString()) + ".";
  return {};
}

ArchivoVentana::ArchivoVentana(FrmGraficas& ventana) : QObject(&ventana), ventana_(ventana) {
  Estado = new QLabel(&ventana);
  Estado->setObjectName(QStringLiteral("EstadoArchivo"));
  ventana.statusBar()->addPermanentWidget(Estado);

  // The graph's own items: Ctrl+C while it has the focus, and its context menu.
  VisorQt* visor = ventana.Controles().VisorFunciones;
  if (visor->focusPolicy() == Qt::NoFocus) visor->setFocusPolicy(Qt::ClickFocus);
  CopiarGraficaAccion = new QAction(QStringLiteral("Copiar gráfica"), visor);
  CopiarGraficaAccion->setObjectName(QStringLiteral("CopiarGráfica"));
  CopiarGraficaAccion->setShortcut(QKeySequence::Copy);
  CopiarGraficaAccion->setShortcutContext(Qt::WidgetShortcut);
  // Both draw the graph afresh, so they take their turn after a drawing in progress.
  connect(CopiarGraficaAccion, &QAction::triggered, this,
          [this] { ventana_.Refresco().Ejecuta([this] { CopiarGrafica(); }); });
  ExportarGraficaAccion = new QAction(QStringLiteral("Exportar gráfica…"), visor);
  ExportarGraficaAccion->setObjectName(QStringLiteral("ExportarGráficaContexto"));
  connect(ExportarGraficaAccion, &QAction::triggered, this,
          [this] { ventana_.Refresco().Ejecuta([this] { ExportarGrafica(); }); });
  visor->addAction(CopiarGraficaAccion);
  visor->addAction(ExportarGraficaAccion);
  if (visor->contextMenuPolicy() == Qt::DefaultContextMenu) visor->setContextMenuPolicy(Qt::ActionsContextMenu);

  connect(ventana.Controles().txtSalida->document(), &QTextDocument::modificationChanged, this, [this] { ActualizaEstado(); });
  ActualizaEstado();
}

bool ArchivoVentana::Modificado() const { return ventana_.Controles().txtSalida->document()->isModified(); }

void ArchivoVentana::ActualizaEstado() {
  QStringList partes;
  if (!ruta_.isEmpty()) partes << QFileInfo(ruta_).fileName();
  if (windows1252_) partes << QStringLiteral("leído como Windows-1252");
  if (Modificado()) partes << QStringLiteral("modificado");
  Estado->setText(partes.join(QStringLiteral(" · ")));
  Estado->setToolTip(ruta_.isEmpty() ? QString() : QDir::toNativeSeparators(ruta_));
  // The file's name and whether it changed, in the window's title; without a file, the program's.
  ventana_.setWindowTitle(ruta_.isEmpty() ? Q(TituloAplicacion)
                                          : QFileInfo(ruta_).fileName() + QStringLiteral("[*] — ") + Q(TituloAplicacion));
  ventana_.setWindowModified(Modificado());
}

QString ArchivoVentana::Carpeta() const {
  const QString carpeta = Ajustes()->value(Q(ClaveCarpeta)).toString();
  return !carpeta.isEmpty() && QFileInfo(carpeta).isDir() ? carpeta : QDir::homePath();
}

void ArchivoVentana::RecuerdaCarpeta(const QString& ruta) {
  Ajustes()->setValue(Q(ClaveCarpeta), QFileInfo(ruta).absolutePath());
}

QString ArchivoVentana::Elige(bool guardar, const QString& titulo, const QString& inicial, const QString& filtros,
                              QString& filtro) {
  if (EligeArchivo) return EligeArchivo(guardar, titulo, inicial, filtros, filtro);
  if (guardar) return QFileDialog::getSaveFileName(&ventana_, titulo, inicial, filtros, &filtro);
  return QFileDialog::getOpenFileName(&ventana_, titulo, inicial, filtros, &filtro);
}

bool ArchivoVentana::PuedeSeguir() {
  // An empty workbench that was never saved holds nothing to lose.
  if (!Modificado() || (ruta_.isEmpty() && ventana_.Controles().txtSalida->document()->isEmpty())) return true;
  RespuestaCambios respuesta = RespuestaCambios::Cancelar;
  if (PreguntaCambios) {
    respuesta = PreguntaCambios();
  } else {
    QMessageBox caja(QMessageBox::Question, Q(TituloAplicacion),
                     QStringLiteral("¿Guardar los cambios del texto de trabajo?"), QMessageBox::NoButton, &ventana_);
    QPushButton* guardar = caja.addButton(QStringLiteral("Guardar"), QMessageBox::AcceptRole);
    QPushButton* descartar = caja.addButton(QStringLiteral("Descartar"), QMessageBox::DestructiveRole);
    QPushButton* cancelar = caja.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    caja.setDefaultButton(guardar);
    caja.setEscapeButton(cancelar);
    caja.exec();
    if (caja.clickedButton() == guardar) respuesta = RespuestaCambios::Guardar;
    if (caja.clickedButton() == descartar) respuesta = RespuestaCambios::Descartar;
  }
  switch (respuesta) {
    case RespuestaCambios::Guardar: return Guardar();
    case RespuestaCambios::Descartar: return true;
    case RespuestaCambios::Cancelar: return false;
  }
  return false;
}

void ArchivoVentana::Abrir() {
  if (!PuedeSeguir()) return;
  QString filtro = Q(FiltroTexto);
  const QString ruta = Elige(false, QStringLiteral("Abrir"), Carpeta(), Q(FiltrosTexto), filtro);
  if (ruta.isEmpty()) return;
  RecuerdaCarpeta(ruta);
  AbreArchivo(ruta);
}

bool ArchivoVentana::AbreArchivo(const QString& ruta) {
  const LecturaArchivo lectura = LeeArchivoTrabajo(ruta);
  if (!lectura.leido) {
    MensajeError(lectura.error);
    return false;
  }
  QString texto = QString::fromStdString(lectura.texto);
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  ventana_.Controles().txtSalida->setPlainText(texto);
  ventana_.Controles().txtSalida->document()->setModified(false);
  ruta_ = QFileInfo(ruta).absoluteFilePath();
  windows1252_ = lectura.windows1252;
  ActualizaEstado();
  return true;
}

bool ArchivoVentana::GuardaEn(const QString& ruta) {
  const std::string error = EscribeArchivo(ruta, ContenidoDeTexto(ventana_.CajaSalida().Texto()), "No se puede guardar");
  if (!error.empty()) {
    MensajeError(error);
    return false;
  }
  ruta_ = QFileInfo(ruta).absoluteFilePath();
  windows1252_ = false;  // written back as UTF-8
  ventana_.Controles().txtSalida->document()->setModified(false);
  ActualizaEstado();
  return true;
}

bool ArchivoVentana::Guardar() { return ruta_.isEmpty() ? GuardarComo() : GuardaEn(ruta_); }

bool ArchivoVentana::GuardarComo() {
  QString filtro = Q(FiltroTexto);
  const QString inicial = ruta_.isEmpty() ? Carpeta() : ruta_;
  QString ruta = Elige(true, QStringLiteral("Guardar como"), inicial, Q(FiltrosTexto), filtro);
  if (ruta.isEmpty()) return false;
  if (filtro == Q(FiltroTexto) && QFileInfo(ruta).suffix().isEmpty()) ruta += QStringLiteral(".txt");
  RecuerdaCarpeta(ruta);
  return GuardaEn(ruta);
}

QSize ArchivoVentana::TamanoGrafica() const { return ventana_.Controles().VisorFunciones->size(); }

qreal ArchivoVentana::EscalaGrafica() const {
  // A high-DPI screen gets twice the pixels, as it shows them.
  return ventana_.Controles().VisorFunciones->devicePixelRatioF() > 1 ? 2.0 : 1.0;
}

QImage ArchivoVentana::ImagenDeGrafica() {
  return ImagenGrafica(ventana_.grafica, TamanoGrafica(), EscalaGrafica(), ventana_.Controles().Label[0]->font());
}

bool ArchivoVentana::ExportaGrafica(const QString& ruta, FormatoGrafica formato) {
  QByteArray contenido;
  try {
    contenido = ContenidoGrafica(ventana_.grafica, formato, TamanoGrafica(), EscalaGrafica(), ventana_.Controles().Label[0]->font());
  } catch (...) {
    const FalloTraducido fallo = TraduceFalloActual();
    InformaFalloDibujo(fallo.codigo, fallo.descripcion);
    return false;
  }
  const std::string error = EscribeArchivo(ruta, contenido, "No se puede exportar la gráfica a");
  if (!error.empty()) {
    MensajeError(error);
    return false;
  }
  return true;
}

void ArchivoVentana::ExportarGrafica() {
  const QStringList filtros = Q(FiltrosGrafica).split(QStringLiteral(";;"));
  QString filtro = filtros.front();
  QString ruta = Elige(true, QStringLiteral("Exportar gráfica"), Carpeta(), Q(FiltrosGrafica), filtro);
  if (ruta.isEmpty()) return;
  // A typed extension of a known format decides it; a name without one takes the filter's format
  // and its extension.
  FormatoGrafica formato = FormatoDeNombre(ruta);
  const qsizetype i = filtros.indexOf(filtro);
  if (!ruta.endsWith(ExtensionDe(formato), Qt::CaseInsensitive) && i >= 0) formato = static_cast<FormatoGrafica>(i);
  if (!ruta.endsWith(ExtensionDe(formato), Qt::CaseInsensitive)) ruta += ExtensionDe(formato);
  RecuerdaCarpeta(ruta);
  ExportaGrafica(ruta, formato);
}

void ArchivoVentana::CopiarGrafica() {
  try {
    QApplication::clipboard()->setImage(ImagenDeGrafica());
  } catch (...) {
    const FalloTraducido fallo = TraduceFalloActual();
    InformaFalloDibujo(fallo.codigo, fallo.descripcion);
  }
}

}  // namespace dorvalis
