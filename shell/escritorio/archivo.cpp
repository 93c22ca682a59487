/*
 * Moves the workbench text between its box and files, keeps the recent files, and exports or
 * copies the graph. Opening asks about unsaved changes, reads and checks the file, and only then
 * replaces the text; saving writes the box's text and only then takes the new path. The path, the
 * Windows-1252 mark and the document's modified flag are the shared state, and ActualizaEstado
 * shows them after each change. Reading and writing report failure as a message, which the
 * window's methods show.
 */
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
#include <QMenu>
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
#include "workbench/mesa.h"

namespace dorvalis {

namespace {

const char* const FiltrosTexto = "Texto (*.txt);;Todos los archivos (*)";
// Must equal the first entry of FiltrosTexto to the letter: GuardarComo compares the chosen filter
// with it before adding ".txt".
const char* const FiltroTexto = "Texto (*.txt)";
// In the order of FormatoGráfica.
const char* const FiltrosGrafica = "Imagen PNG (*.png);;Dibujo SVG (*.svg);;Documento PDF (*.pdf)";
const char* const ClaveCarpeta = "archivos/carpeta";
const char* const ClaveRecientes = "archivos/recientes";
constexpr int SegundosAvisoRecientes = 10;

// The literals are taken as UTF-8, and U gives UTF-8 back, so accents survive between QString and
// std::string.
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
    // char may be signed, so the byte is made unsigned before it is compared or used as an index.
    // 0x80 takes entry 0 of the table, 0x20AC, while 0xF1 is outside the range and keeps its own
    // number.
    const auto b = static_cast<unsigned char>(c);
    texto += QChar(b >= 0x80 && b < 0xA0 ? Windows1252[b - 0x80] : char16_t{b});
  }
  return texto;
}

// "«datos.txt»", the way the program's messages name a file.
std::string Nombre(const QString& ruta) { return U(QStringLiteral("«%1»").arg(QFileInfo(ruta).fileName())); }

// Why a file could not be written, in words the user can act on; else the system's own.
std::string RazonEscritura(const QString& ruta, const QString& sistema) {
  // The checks run from the target to its folder, and the first that fits gives the answer; the
  // system's text remains for what none of them explains.
  const QFileInfo archivo(ruta);
  if (archivo.isDir()) return "hay una carpeta con ese nombre";
  const QFileInfo carpeta(archivo.absolutePath());
  if (!carpeta.exists() || !carpeta.isDir()) return "la carpeta no existe";
  if (!carpeta.isWritable()) return "no tiene permiso para escribir en esa carpeta";
  return U(sistema);
}

std::unique_ptr<QSettings> Ajustes() { return AjustesPrograma(); }

// The first line (from 1) of a workbench text with more characters than the workbench reads, or
// 0. The text box lays out a line as one piece: a line of millions of characters takes seconds
// and hundreds of megabytes to show, and no operation could read it.
int LineaDemasiadoLarga(const std::string& texto) {
  // The count starts again at each LF and leaves out CR. A line of exactly LimiteMesa characters
  // passes and one more returns its number; "ñ", two bytes in UTF-8, counts as one.
  int linea = 1;
  long long caracteres = 0;
  for (const char c : texto) {
    if (c == '\n') {
      ++linea;
      caracteres = 0;
    } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++caracteres > LimiteMesa) {
      return linea;  // the text is UTF-8: a character is every byte but the continuation ones
    }
  }
  return 0;
}

}  // namespace

// Gives the text with CRLF between lines and without its last line end, which ContenidoDeTexto
// puts back on saving. windows1252 is an output, set on each call.
std::string TextoDeArchivo(const QByteArray& contenido, bool& windows1252) {
  QByteArray bytes = contenido;
  // The byte order mark is removed before decoding, or the Windows-1252 fallback would show it as
  // three characters.
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
  QString texto = utf8(bytes);
  // The error flag means something only after the decoding above. A byte such as 0xF1 followed by
  // a plain letter is not valid UTF-8 and chooses the fallback; plain ASCII reads the same both
  // ways and leaves the mark false.
  windows1252 = utf8.hasError();
  if (windows1252) texto = DeWindows1252(bytes);
  // CRLF must go before the lone CR, or each pair would become two line ends. "a\r\nb\r" becomes
  // "a\nb\n", loses one final LF and ends as "a\r\nb".
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  texto.replace(QChar('\r'), QChar('\n'));
  if (texto.endsWith(QChar('\n'))) texto.chop(1);
  texto.replace(QChar('\n'), QStringLiteral("\r\n"));
  return U(texto);
}

// The way back from TextoDeArchivo: "a\r\nb" is written as "a\nb\n". An empty text makes an empty
// file, without a lone line end.
QByteArray ContenidoDeTexto(const std::string& texto) {
  if (texto.empty()) return {};
  QByteArray contenido(texto.data(), static_cast<qsizetype>(texto.size()));
  contenido.replace("\r\n", "\n");
  contenido += '\n';
  return contenido;
}

// Checks what the file system tells before opening, then the bytes, then the decoded lines. leido
// is set only after the last check, so an early return carries just the error.
LecturaArchivo LeeArchivoTrabajo(const QString& ruta) {
  LecturaArchivo lectura;
  const std::string prefijo = "No se puede abrir " + Nombre(ruta) + ": ";
  const QFileInfo datos(ruta);
  if (!datos.exists()) {
    // A link with nothing at its end is not a missing file to the user who sees it there.
    struct stat estado {};
    // stat follows links, so a chain that leads back to itself fails with ELOOP; a link to nothing
    // fails with another code and is told by isSymLink.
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
  // The size is asked before opening, so a huge file is refused without being loaded.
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
  // read returns what it got even when it fails, so without this check a broken read would pass
  // for a shorter file.
  if (archivo.error() != QFileDevice::NoError) {
    lectura.error = prefijo + U(archivo.errorString()) + ".";
    return lectura;
  }
  if (contenido.size() > TamanoMaximoArchivo) {
    lectura.error = demasiado;
    return lectura;
  }
  // A zero byte is valid UTF-8 and would decode without error, so binary data has to be caught
  // here.
  if (contenido.contains('\0')) {
    lectura.error = prefijo + "no es un archivo de texto.";
    return lectura;
  }
  lectura.texto = TextoDeArchivo(contenido, lectura.windows1252);
  // Measured after decoding, since the limit is in characters and not in the file's bytes. The
  // text is cleared so that a refused file leaves none behind.
  if (const int linea = LineaDemasiadoLarga(lectura.texto)) {
    lectura.texto.clear();
    static_assert(LimiteMesa == 32764, "the message gives the limit");
    lectura.error = prefijo + "la línea " + std::to_string(linea) +
                    " tiene más de 32 764 caracteres, más de los que el texto de trabajo puede leer.";
    return lectura;
  }
  lectura.leido = true;
  return lectura;
}

// Returns an empty string on success, else the whole message, which begins with que. QSaveFile
// writes to a temporary file and replaces the target only on commit, so a failure half way leaves
// the earlier file as it was.
std::string EscribeArchivo(const QString& ruta, const QByteArray& contenido, const std::string& que) {
  const std::string prefijo = que + " " + Nombre(ruta) + ": ";
  if (QFileInfo(ruta).isDir()) return prefijo + RazonEscritura(ruta, {}) + ".";
  QSaveFile archivo(ruta);
  if (!archivo.open(QIODevice::WriteOnly)) return prefijo + RazonEscritura(ruta, archivo.errorString()) + ".";
  if (archivo.write(contenido) != contenido.size()) {
    // The reason is copied before cancelling, which may change the error. After cancelWriting,
    // commit discards the temporary file instead of putting it in place.
    const QString razon = archivo.errorString();
    archivo.cancelWriting();
    archivo.commit();
    return prefijo + U(razon) + ".";
  }
  // Data still in the buffer reaches the disk here, so a full disk may show only now, after write
  // has accepted everything.
  if (!archivo.commit()) return prefijo + U(archivo.errorString()) + ".";
  return {};
}

// The window is the QObject parent and so deletes this object. Its controls, status bar and menu
// items must already exist, as they are used at once.
ArchivoVentana::ArchivoVentana(FrmGraficas& ventana) : QObject(&ventana), ventana_(ventana) {
  Estado = new QLabel(&ventana);
  Estado->setObjectName(QStringLiteral("EstadoArchivo"));
  ventana.statusBar()->addPermanentWidget(Estado);

  // The graph's own items: Ctrl+C while it has the focus, and its context menu.
  VisorQt* visor = ventana.Controles().VisorFunciones;
  // The copy shortcut works only while the viewer has the focus, so a viewer that refuses it is
  // made to take it on a click.
  if (visor->focusPolicy() == Qt::NoFocus) visor->setFocusPolicy(Qt::ClickFocus);
  CopiarGraficaAccion = new QAction(QStringLiteral("Copiar gráfica"), visor);
  CopiarGraficaAccion->setObjectName(QStringLiteral("CopiarGráfica"));
  CopiarGraficaAccion->setShortcut(QKeySequence::Copy);
  // Limited to the widget, so that Ctrl+C in a text box still copies text and does not clash with
  // this action.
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
  // With this policy Qt builds the context menu from the two actions added above; a policy set
  // before is respected.
  if (visor->contextMenuPolicy() == Qt::DefaultContextMenu) visor->setContextMenuPolicy(Qt::ActionsContextMenu);

  // The signal comes only when the modified flag flips, so a change of path alone needs its own
  // call to ActualizaEstado.
  connect(ventana.Controles().txtSalida->document(), &QTextDocument::modificationChanged, this, [this] { ActualizaEstado(); });
  ActualizaEstado();

  if (QAction* reciente = ventana.Accion(QStringLiteral("AbrirReciente"))) {
    MenuRecientes = new QMenu(reciente->text(), &ventana);
    MenuRecientes->setObjectName(QStringLiteral("MenúAbrirReciente"));
    MenuRecientes->setToolTipsVisible(true);
    reciente->setMenu(MenuRecientes);
    // Filled each time it opens, so files deleted or added since the last time are noticed.
    connect(MenuRecientes, &QMenu::aboutToShow, this, [this] { LlenaRecientes(); });
  }
}

QStringList ArchivoVentana::Recientes() const { return Ajustes()->value(Q(ClaveRecientes)).toStringList(); }

// The one place that cuts the list to MaximoRecientes, so callers may pass a longer one.
void ArchivoVentana::PonRecientes(const QStringList& rutas) { Ajustes()->setValue(Q(ClaveRecientes), rutas.mid(0, MaximoRecientes)); }

// Removing before prepending moves a known file to the front without a duplicate: with a, b, c
// stored, adding b gives b, a, c. Paths are compared as text, so callers pass the absolute one.
void ArchivoVentana::AnadeReciente(const QString& ruta) {
  QStringList rutas = Recientes();
  rutas.removeAll(ruta);
  rutas.prepend(ruta);
  PonRecientes(rutas);
}

// Reached when a file vanished between the opening of the menu and the click on its item.
void ArchivoVentana::QuitaReciente(const QString& ruta) {
  QStringList rutas = Recientes();
  rutas.removeAll(ruta);
  PonRecientes(rutas);
  ventana_.statusBar()->showMessage(
      QStringLiteral("«%1» ya no existe: se quitó de los archivos recientes").arg(QFileInfo(ruta).fileName()),
      SegundosAvisoRecientes * 1000);
}

void ArchivoVentana::LlenaRecientes() {
  MenuRecientes->clear();
  QStringList quedan, idos;
  // Sorts the paths into those that still exist and those that are gone, keeping their order; the
  // stored list is rewritten only if one is gone.
  for (const QString& ruta : Recientes()) (QFileInfo::exists(ruta) ? quedan : idos) << ruta;
  if (!idos.isEmpty()) {
    PonRecientes(quedan);
    ventana_.statusBar()->showMessage(
        idos.size() == 1
            ? QStringLiteral("«%1» ya no existe: se quitó de los archivos recientes").arg(QFileInfo(idos.front()).fileName())
            : QStringLiteral("%1 archivos ya no existen: se quitaron de los archivos recientes").arg(idos.size()),
        SegundosAvisoRecientes * 1000);
  }
  if (quedan.isEmpty()) {
    MenuRecientes->addAction(QStringLiteral("Sin archivos recientes"))->setEnabled(false);
    return;
  }
  for (int k = 0; k < quedan.size(); ++k) {
    // A copy of its own, since the item's handler runs long after the loop has ended.
    const QString ruta = quedan[k];
    // "&1 datos.txt": the number is the access key; the whole path is the tip.
    QString nombre = QFileInfo(ruta).fileName();
    // Menus take a single ampersand as the mark of an access key, so those in the name are
    // doubled: "a&b.txt" in second place becomes "&2 a&&b.txt".
    nombre.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* item = MenuRecientes->addAction(QStringLiteral("&%1 %2").arg(k + 1).arg(nombre));
    item->setObjectName(QStringLiteral("Reciente(%1)").arg(k));
    item->setToolTip(QDir::toNativeSeparators(ruta));
    connect(item, &QAction::triggered, this, [this, ruta] { ProtegeAccion([this, ruta] { AbreReciente(ruta); }); });
  }
}

// Existence is checked after the question, which may stay on screen for a while, and right before
// the file is read.
void ArchivoVentana::AbreReciente(const QString& ruta) {
  if (!PuedeSeguir()) return;
  if (!QFileInfo::exists(ruta)) {
    QuitaReciente(ruta);
    return;
  }
  AbreArchivo(ruta);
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
  // Qt shows its mark of changes where the title has "[*]" and hides the placeholder while this is
  // false.
  ventana_.setWindowModified(Modificado());
}

QString ArchivoVentana::Carpeta() const {
  const QString carpeta = Ajustes()->value(Q(ClaveCarpeta)).toString();
  // A remembered folder may have been deleted or unmounted since; the home folder then takes its
  // place.
  return !carpeta.isEmpty() && QFileInfo(carpeta).isDir() ? carpeta : QDir::homePath();
}

void ArchivoVentana::RecuerdaCarpeta(const QString& ruta) {
  Ajustes()->setValue(Q(ClaveCarpeta), QFileInfo(ruta).absolutePath());
}

// EligeArchivo, when set, answers in place of the dialogs. filtro goes in as the filter offered
// and comes back as the one chosen; an empty result means the user cancelled.
QString ArchivoVentana::Elige(bool guardar, const QString& titulo, const QString& inicial, const QString& filtros,
                              QString& filtro) {
  if (EligeArchivo) return EligeArchivo(guardar, titulo, inicial, filtros, filtro);
  if (guardar) return QFileDialog::getSaveFileName(&ventana_, titulo, inicial, filtros, &filtro);
  return QFileDialog::getOpenFileName(&ventana_, titulo, inicial, filtros, &filtro);
}

// True means the caller may replace or drop the present text. It may show a dialog and save on the
// way, so it comes before anything that touches the text.
bool ArchivoVentana::PuedeSeguir() {
  // An empty workbench that was never saved holds nothing to lose.
  if (!Modificado() || (ruta_.isEmpty() && ventana_.Controles().txtSalida->document()->isEmpty())) return true;
  // Starting from Cancelar makes a box closed without choosing a button count as a refusal.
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
    // A save that fails, or whose file dialog is cancelled, answers false, so the unsaved text is
    // kept.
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
  // The folder is remembered even if the file then cannot be opened, so the next dialog starts
  // where the user was looking.
  RecuerdaCarpeta(ruta);
  AbreArchivo(ruta);
}

// Does not ask about unsaved changes: callers go through PuedeSeguir first. On failure the present
// text, path and marks stay as they were.
bool ArchivoVentana::AbreArchivo(const QString& ruta) {
  const LecturaArchivo lectura = LeeArchivoTrabajo(ruta);
  if (!lectura.leido) {
    MensajeError(lectura.error);
    return false;
  }
  QString texto = QString::fromStdString(lectura.texto);
  // The reader gives CRLF between lines; the text box is handed LF alone.
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  ventana_.Controles().txtSalida->setPlainText(texto);
  ventana_.Controles().txtSalida->document()->setModified(false);
  ruta_ = QFileInfo(ruta).absoluteFilePath();
  windows1252_ = lectura.windows1252;
  AnadeReciente(ruta_);
  ActualizaEstado();
  return true;
}

// Puts back a text that may differ from what is on disk, so it counts as modified. The flag is set
// after setPlainText, which clears it.
void ArchivoVentana::Recupera(const QString& texto, const QString& ruta) {
  ventana_.Controles().txtSalida->setPlainText(texto);
  ventana_.Controles().txtSalida->document()->setModified(true);
  ruta_ = ruta;
  windows1252_ = false;
  ActualizaEstado();
}

// The path and the flags change only once the file is written; after a failure the text still
// counts as modified and keeps its former path.
bool ArchivoVentana::GuardaEn(const QString& ruta) {
  const std::string error = EscribeArchivo(ruta, ContenidoDeTexto(ventana_.CajaSalida().Texto()), "No se puede guardar");
  if (!error.empty()) {
    MensajeError(error);
    return false;
  }
  ruta_ = QFileInfo(ruta).absoluteFilePath();
  windows1252_ = false;  // written back as UTF-8
  AnadeReciente(ruta_);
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
  // Under the text filter "notas" becomes "notas.txt"; under the filter for all files, or with an
  // extension already typed, the name stays as it is.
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

// The graph is drawn whole into memory before the file is touched, so a failed drawing leaves an
// existing file alone. Either failure is shown here, and false only tells the caller.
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
  // The position in the list is the format's number, so the filters must keep the order of the
  // enumeration. A filter that is not in the list gives -1, and the format taken from the name
  // stays.
  const qsizetype i = filtros.indexOf(filtro);
  // "curva" with the third filter has no known extension, so it takes format 2 and then that
  // format's extension; a name that already ends in its format's extension skips both steps.
  if (!ruta.endsWith(ExtensionDe(formato), Qt::CaseInsensitive) && i >= 0) formato = static_cast<FormatoGrafica>(i);
  if (!ruta.endsWith(ExtensionDe(formato), Qt::CaseInsensitive)) ruta += ExtensionDe(formato);
  RecuerdaCarpeta(ruta);
  ExportaGrafica(ruta, formato);
}

void ArchivoVentana::CopiarGrafica() {
  try {
    // The image is complete before the clipboard is touched, so a failed drawing leaves the
    // earlier contents there.
    QApplication::clipboard()->setImage(ImagenDeGrafica());
  } catch (...) {
    const FalloTraducido fallo = TraduceFalloActual();
    InformaFalloDibujo(fallo.codigo, fallo.descripcion);
  }
}

}  // namespace dorvalis
