// The workbench as a file, and the file side of the window: open, save, save as, the question
// about unsaved changes, the file name on the status line, the graph's export and copy.
#pragma once

#include <functional>
#include <string>

#include <QByteArray>
#include <QObject>
#include <QString>

#include "shell/escritorio/exportacion.h"

class QAction;
class QLabel;
class QMenu;

namespace dorvalis {

class FrmGraficas;

// Larger files are refused: the workbench is for a day's work, not for a database.
inline constexpr qint64 TamanoMaximoArchivo = 16LL * 1024 * 1024;
// "Archivo > Abrir reciente" keeps this many files.
inline constexpr int MaximoRecientes = 8;

// The bytes of a file as workbench text (lines joined by CR LF): a byte-order mark dropped,
// UTF-8, or Windows-1252 when it is not valid UTF-8; LF, CR LF and a lone CR each end a line,
// and a final line end adds no empty line.
std::string TextoDeArchivo(const QByteArray& contenido, bool& windows1252);
// The workbench text as a file: UTF-8, every line ended by LF; an empty text is an empty file.
QByteArray ContenidoDeTexto(const std::string& texto);

struct LecturaArchivo {
  bool leido = false;
  std::string texto;
  bool windows1252 = false;
  std::string error;  // the message box's text when it was not read
};
LecturaArchivo LeeArchivoTrabajo(const QString& ruta);
// Replaces the file only once the whole new content is written. Answers the message box's
// text, or nothing when it was saved. `qué` starts the message: "No se puede guardar".
std::string EscribeArchivo(const QString& ruta, const QByteArray& contenido, const std::string& que);

enum class RespuestaCambios { Guardar, Descartar, Cancelar };

// No Q_OBJECT: moc cannot read the accented names; lambdas do the connecting.
class ArchivoVentana : public QObject {
 public:
  // Connects the window's Archivo items and the graph's copy and export, and puts the file's
  // label on the status line.
  explicit ArchivoVentana(FrmGraficas& ventana);

  // The system's file dialogs unless a test puts its own here. `filtro` comes in with the
  // filter to show first and goes out with the one chosen; an empty answer is a cancel.
  std::function<QString(bool guardar, const QString& titulo, const QString& carpeta, const QString& filtros,
                        QString& filtro)>
      EligeArchivo;
  // "¿Guardar los cambios del texto de trabajo?" unless a test answers it.
  std::function<RespuestaCambios()> PreguntaCambios;

  // Menu items.
  void Abrir();
  bool Guardar();
  bool GuardarComo();
  void ExportarGrafica();
  void CopiarGrafica();

  // Opens a file without asking (start-up, tests); false leaves the workbench as it was.
  bool AbreArchivo(const QString& ruta);
  bool GuardaEn(const QString& ruta);
  // A recovered text in the workbench, unsaved, as the text of `ruta` (empty: never saved).
  void Recupera(const QString& texto, const QString& ruta);
  bool ExportaGrafica(const QString& ruta, FormatoGrafica formato);
  // Asks about unsaved changes when there are any; true when the caller may go on.
  bool PuedeSeguir();

  // The files last opened or saved, newest first, kept between runs.
  QStringList Recientes() const;
  // An item of "Abrir reciente": asks about unsaved changes, then opens it; a file that is
  // gone leaves the list with a note on the status line.
  void AbreReciente(const QString& ruta);

  QString Ruta() const { return ruta_; }
  bool Modificado() const;
  QImage ImagenDeGrafica();
  // Pixels of the graph as the screen shows it, and the device pixels per pixel of its screen.
  QSize TamanoGrafica() const;
  qreal EscalaGrafica() const;

  QLabel* Estado = nullptr;  // the permanent widget of the status line
  QAction* CopiarGraficaAccion = nullptr;
  QAction* ExportarGraficaAccion = nullptr;
  QMenu* MenuRecientes = nullptr;

 private:
  void ActualizaEstado();
  void AnadeReciente(const QString& ruta);
  void QuitaReciente(const QString& ruta);
  void PonRecientes(const QStringList& rutas);
  // Fills the menu as it opens, dropping the files that are gone.
  void LlenaRecientes();
  QString Carpeta() const;
  void RecuerdaCarpeta(const QString& ruta);
  QString Elige(bool guardar, const QString& titulo, const QString& inicial, const QString& filtros, QString& filtro);

  FrmGraficas& ventana_;
  QString ruta_;
  bool windows1252_ = false;
};

}  // namespace dorvalis
