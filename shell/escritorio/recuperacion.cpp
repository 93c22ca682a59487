/*
 * Keeps a recovery copy of the unsaved work of a window and offers the copies left behind by
 * sessions that did not close. A timer calls Copia, which writes the text, functions and view to a
 * JSON file, or drops the file when nothing is at risk. A lock file beside each copy tells a
 * window still open from one that is gone. OfreceRecuperacion looks for copies whose lock is free
 * and passes the chosen one to Restaura. Cierra ends the normal life of a copy by removing it and
 * releasing the lock.
 */
#include "shell/escritorio/recuperacion.h"

#include <algorithm>

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QLockFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QUuid>

#include "platform/servicios.h"
#include "shell/escritorio/archivo.h"
#include "shell/escritorio/frm_graficas.h"
#include "shell/escritorio/refresco.h"

namespace dorvalis {

namespace {

const char* const Extension = ".json";
const char* const ExtensionCerrojo = ".lock";
// Written into each copy and compared by Restaura, which turns down any other number. Content that
// is not valid JSON, or lacks the field, reads as 0 and is turned down too.
constexpr int Formato = 1;
constexpr int SegundosAvisoCopia = 10;

// Swaps the extension: "x.json" gives "x.lock". The length of Extension is cut without looking, so
// the path must end in it.
QString Cerrojo(const QString& ruta) {
  QString base = ruta;
  base.chop(static_cast<qsizetype>(qstrlen(Extension)));
  return base + QString::fromLatin1(ExtensionCerrojo);
}

// A limits box of the window-limits frame, held in memory, to apply the copied view.
class CajaMemoria : public CajaTexto {
 public:
  explicit CajaMemoria(std::string texto) : texto_(std::move(texto)) {}
  std::string Texto() const override { return texto_; }
  void PonTexto(const std::string& texto) override { texto_ = texto; }
  int InicioSeleccion() const override { return 0; }
  int LongitudSeleccion() const override { return 0; }
  void Selecciona(int, int) override {}
  void Enfoca() override {}
  bool Bloqueada() const override { return false; }
  void PonBloqueada(bool) override {}

 private:
  std::string texto_;
};

}  // namespace

QString CarpetaRecuperacion() {
  QString estado;
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
  estado = QStandardPaths::writableLocation(QStandardPaths::GenericStateLocation);
#else
  estado = QFile::decodeName(qgetenv("XDG_STATE_HOME"));
  // An unset or relative XDG_STATE_HOME does not count, and the usual folder under the home
  // directory is used instead.
  if (!QDir::isAbsolutePath(estado)) estado = QDir::homePath() + QStringLiteral("/.local/state");
#endif
  return estado + QStringLiteral("/dorvalis/recuperacion");
}

RecuperacionVentana::RecuperacionVentana(FrmGraficas& ventana) : QObject(&ventana), ventana_(ventana) {
  const ControlesVentana& c = ventana.Controles();
  reloj_ = new QTimer(this);
  reloj_->setInterval(MilisegundosEntreCopias);
  connect(reloj_, &QTimer::timeout, this, [this] { Copia(); });
  reloj_->start();
  QTextDocument* documento = c.txtSalida->document();
  // The signals only raise a flag; the writing waits for the timer, so fast typing does not cause
  // a write per key.
  connect(documento, &QTextDocument::contentsChanged, this, [this] { pendiente_ = true; });
  // Saved, opened or emptied: nothing of the text is at risk any more.
  connect(documento, &QTextDocument::modificationChanged, this, [this](bool cambiado) {
    if (!cambiado) Borra();
  });
  for (QLineEdit* caja : c.txtfx) connect(caja, &QLineEdit::textChanged, this, [this] { pendiente_ = true; });
  for (QCheckBox* marca : c.chkfx) connect(marca, &QCheckBox::toggled, this, [this] { pendiente_ = true; });
}

RecuperacionVentana::~RecuperacionVentana() = default;

// Brings the copy on disk into line with the window. Runs on each tick, and also right after a
// recovery.
void RecuperacionVentana::Copia() {
  const ControlesVentana& c = ventana_.Controles();
  // An empty text that was never saved holds nothing to lose, as the close sees it too.
  const QTextDocument* documento = c.txtSalida->document();
  if (!documento->isModified() || (c.archivo->Ruta().isEmpty() && documento->isEmpty())) {
    Borra();
    return;
  }
  // Nothing changed since the last good write. The file is looked for as well, so a copy deleted
  // from outside is written again.
  if (!pendiente_ && !ruta_.isEmpty() && QFileInfo::exists(ruta_)) return;
  // Name and lock are set up at the first copy and kept, so later copies overwrite the same file.
  // If the folder or the lock cannot be had, cerrojo_ stays empty and the next tick starts over
  // with a new name.
  if (!cerrojo_) {
    const QString carpeta = CarpetaRecuperacion();
    if (!QDir().mkpath(carpeta)) return;
    QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ruta_ = carpeta + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces) + QString::fromLatin1(Extension);
    // Held while the window lives: another start sees that this copy is not left behind.
    auto cerrojo = std::make_unique<QLockFile>(Cerrojo(ruta_));
    // Zero turns off expiry by age, so the lock of a window open for hours still holds. The lock
    // of a process that no longer runs can still be taken over.
    cerrojo->setStaleLockTime(0);
    if (!cerrojo->tryLock(0)) return;
    cerrojo_ = std::move(cerrojo);
  }
  QJsonArray funciones;
  for (int i = 0; i < NumeroFunciones; ++i)
    funciones.append(QJsonObject{{QStringLiteral("texto"), c.txtfx[i]->text()}, {QStringLiteral("activa"), c.chkfx[i]->isChecked()}});
  const Grafica& g = ventana_.grafica;
  // The limits go in the order MasX, MenosX, MasY, MenosY, and Restaura reads them back by
  // position. Changing the layout of the copy calls for another Formato.
  const QJsonObject copia{
      {QStringLiteral("formato"), Formato},
      {QStringLiteral("archivo"), c.archivo->Ruta()},
      {QStringLiteral("texto"), c.txtSalida->toPlainText()},
      {QStringLiteral("funciones"), funciones},
      {QStringLiteral("vista"), QJsonArray{g.MasX, g.MenosX, g.MasY, g.MenosY}},
  };
  const std::string error =
      EscribeArchivo(ruta_, QJsonDocument(copia).toJson(QJsonDocument::Compact), "No se puede guardar la copia de recuperación en");
  if (!error.empty()) {
    // Said on the status line, not in a box: the next copy tries again.
    ventana_.statusBar()->showMessage(QString::fromStdString(error), SegundosAvisoCopia * 1000);
    return;
  }
  // Reached only after a good write; after a failed one the flag stays up, which is what makes the
  // next tick try again.
  pendiente_ = false;
}

void RecuperacionVentana::Borra() {
  if (!ruta_.isEmpty()) QFile::remove(ruta_);
  // With the file gone, the next change at risk must be written even if no new signal comes. The
  // path and the lock are kept for that copy.
  pendiente_ = true;
}

void RecuperacionVentana::Cierra() {
  // The timer stops first so that no tick writes a new copy, and the file goes before the lock is
  // released, so another start cannot find it unlocked and offer it.
  reloj_->stop();
  Borra();
  if (cerrojo_) cerrojo_->unlock();
  cerrojo_.reset();
}

// Goes through the copies from newest to oldest and asks about the first one it can lock and read.
// It handles one copy per call and leaves the rest for a later one. True means that a copy was
// restored into this window.
bool RecuperacionVentana::OfreceRecuperacion() {
  const QDir carpeta(CarpetaRecuperacion());
  const QFileInfoList archivos =
      carpeta.entryInfoList({QStringLiteral("*") + QString::fromLatin1(Extension)}, QDir::Files, QDir::Time);
  for (const QFileInfo& archivo : archivos) {
    const QString ruta = archivo.absoluteFilePath();
    if (ruta == ruta_) continue;
    // A window still open holds its lock; the lock of a run that ended without closing is stale.
    QLockFile cerrojo(Cerrojo(ruta));
    cerrojo.setStaleLockTime(0);
    if (!cerrojo.tryLock(0)) continue;
    QFile entrada(ruta);
    if (!entrada.open(QIODevice::ReadOnly)) continue;
    const QByteArray contenido = entrada.read(4 * TamanoMaximoArchivo);
    entrada.close();
    const QString cuando = QLocale(QLocale::Spanish).toString(archivo.lastModified(), QStringLiteral("d 'de' MMMM 'a las' H:mm"));
    bool recuperar = false;
    // When set, this function answers in place of the message box.
    if (PreguntaRecuperar) {
      recuperar = PreguntaRecuperar(cuando);
    } else {
      QMessageBox caja(QMessageBox::Question, QString::fromUtf8(TituloAplicacion),
                       QStringLiteral("Hay un texto de trabajo sin guardar de una sesión que no se cerró bien (%1). "
                                      "¿Quiere recuperarlo?")
                           .arg(cuando),
                       QMessageBox::NoButton, &ventana_);
      QPushButton* si = caja.addButton(QStringLiteral("Recuperar"), QMessageBox::AcceptRole);
      QPushButton* no = caja.addButton(QStringLiteral("Descartar"), QMessageBox::DestructiveRole);
      caja.setDefaultButton(si);
      // Closing the box with Escape counts as "Descartar".
      caja.setEscapeButton(no);
      caja.exec();
      recuperar = caja.clickedButton() == si;
    }
    const bool restaurado = recuperar && Restaura(contenido);
    // The restored text has its own copy before the old one goes.
    if (restaurado) Copia();
    QFile::remove(ruta);
    return restaurado;
  }
  return false;
}

// Puts the copy into the window: text and file path first, then the view, then the functions. The
// format is checked before anything is touched, so a copy that is turned down leaves the window as
// it was.
bool RecuperacionVentana::Restaura(const QByteArray& contenido) {
  const QJsonObject copia = QJsonDocument::fromJson(contenido).object();
  if (copia.value(QStringLiteral("formato")).toInt() != Formato) return false;
  const ControlesVentana& c = ventana_.Controles();
  c.archivo->Recupera(copia.value(QStringLiteral("texto")).toString(), copia.value(QStringLiteral("archivo")).toString());
  const QJsonArray vista = copia.value(QStringLiteral("vista")).toArray();
  if (vista.size() == 4) {
    std::vector<std::string> textos;
    for (const auto& v : vista) textos.push_back(TextoExtremo(v.toDouble()));
    // AceptaExtremos reads its limits from text boxes, so the numbers are turned into text and
    // lent to it through boxes that live only during the call.
    ventana_.Refresco().Ejecuta([this, textos] {
      CajaMemoria masX(textos[0]), menosX(textos[1]), masY(textos[2]), menosY(textos[3]);
      ventana_.grafica.AceptaExtremos({&masX, &menosX, &masY, &menosY});
    });
  }
  const QJsonArray funciones = copia.value(QStringLiteral("funciones")).toArray();
  // Stops at the shorter of the two counts: a copy with fewer functions leaves the remaining boxes
  // as they are.
  for (int i = 0; i < NumeroFunciones && i < funciones.size(); ++i) {
    const QJsonObject f = funciones[i].toObject();
    // Unticked first and ticked last: the text is already in place when the tick returns, and
    // toggled is sent even if the box was ticked before.
    c.chkfx[i]->setChecked(false);
    c.txtfx[i]->setText(f.value(QStringLiteral("texto")).toString());
    c.chkfx[i]->setChecked(f.value(QStringLiteral("activa")).toBool());
  }
  return true;
}

}  // namespace dorvalis
