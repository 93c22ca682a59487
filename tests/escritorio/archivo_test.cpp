// The workbench as a file and the graph as a picture: save and open, the unsaved-changes
// question, failed saves, the three export formats and the copy.
#include <unistd.h>

#include <functional>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <QWindow>
#include <QtTest>

#include "engine/expression/expresion.h"
#include "operaciones/registro.h"
#include "platform/prueba/servicios_grabados.h"
#include "platform/qt/superficie_qt.h"
#include "shell/escritorio/archivo.h"
#include "shell/escritorio/frm_graficas.h"
#include "tests/escritorio/lector_pdf.h"
#include "tests/escritorio/ventana_prueba.h"
#include "workbench/mesa.h"

using namespace dorvalis;

namespace {

QString Q(const char* t) { return QString::fromUtf8(t); }

// A short write counts as a failure, not only a failed open. The file closes when f goes out of
// scope, so the window can read it right after the call.
bool Escribe(const QString& ruta, const QByteArray& contenido) {
  QFile f(ruta);
  return f.open(QIODevice::WriteOnly) && f.write(contenido) == contenido.size();
}

// Gives an empty array both for an empty file and for one that can't be opened; where the
// difference matters, the tests ask QFile::exists.
QByteArray Lee(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Every test, and every row of a data-driven one, gets a new window with services that record its
// messages instead of showing them. Two hooks of the window's archivo stand in for the user:
// EligeArchivo answers from the queue elegidos and PreguntaCambios gives respuesta. The temporary
// folder and the settings outlast a test, so tests that depend on a file or a setting being absent
// remove it first.
class PruebaArchivo : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The last folder goes to a settings file of the tests, never to the user's.
    QStandardPaths::setTestModeEnabled(true);
    // A QSettings built without arguments takes its place from these two names, so they must be
    // set before the clear below and before the first window.
    QCoreApplication::setOrganizationName(QStringLiteral("DorvalisPruebas"));
    QCoreApplication::setApplicationName(QStringLiteral("DorvalisPruebas"));
    QSettings().clear();
  }

  // QtTest runs this before each test function and each data row. The hooks belong to the window
  // just opened, so they have to be installed again each time.
  void init() {
    QVERIFY(carpeta.isValid());
    QVERIFY(AbreVentana(w, servicios));
    elegidos.clear();
    preguntas = 0;
    carpetasOfrecidas.clear();
    // Plays the file dialog: notes the folder offered, then hands out the next queued answer. With
    // the queue empty it returns an empty path, as a cancelled dialog does. The filter changes
    // only if the answer names one.
    w->Controles().archivo->EligeArchivo = [this](bool, const QString&, const QString& inicial, const QString&, QString& filtro) {
      carpetasOfrecidas << inicial;
      if (elegidos.empty()) return QString();
      // Taken by value: the erase below destroys the queue's first element, and references into it
      // would dangle.
      const auto [ruta, elegido] = elegidos.front();
      elegidos.erase(elegidos.begin());
      if (!elegido.isEmpty()) filtro = elegido;
      return ruta;
    };
    w->Controles().archivo->PreguntaCambios = [this] {
      ++preguntas;
      return respuesta;
    };
  }

  // The window goes first, while the services that take its messages still exist.
  void cleanup() {
    w.reset();
    servicios.reset();
  }

  // ---- saving and opening ----------------------------------------------------------------------

  void guardarYAbrirDevuelveElMismoTexto() {
    const QString texto = Q("Ecuación: X^2-2\n\nñandú, pingüino\n\n");
    w->Controles().txtSalida->setPlainText(texto);
    const QString ruta = carpeta.filePath(QStringLiteral("trabajo.txt"));
    QVERIFY(w->Controles().archivo->GuardaEn(ruta));
    // Saving ends the text with one more line break, so two at the end become three in the file.
    // Opening takes exactly one off, which is why the trip there and back gives the same text.
    QCOMPARE(Lee(ruta), Q("Ecuación: X^2-2\n\nñandú, pingüino\n\n\n").toUtf8());
    QVERIFY(!w->Controles().archivo->Modificado());
    QCOMPARE(w->Controles().archivo->Estado->text(), QStringLiteral("trabajo.txt"));

    // Other text, marked as unchanged, goes into the box, so what is compared after opening can
    // only have come from the file.
    w->Controles().txtSalida->setPlainText(QStringLiteral("otra cosa"));
    w->Controles().txtSalida->document()->setModified(false);
    QVERIFY(w->Controles().archivo->AbreArchivo(ruta));
    QCOMPARE(w->Controles().txtSalida->toPlainText(), texto);
    QVERIFY(!w->Controles().archivo->Modificado());
    // The title names the file and marks a change; the question on closing keeps the program's.
    QCOMPARE(w->windowTitle(), Q("trabajo.txt[*] — Dorvalis"));
    QVERIFY(!w->isWindowModified());
    w->Controles().txtSalida->appendPlainText(QStringLiteral("más"));
    QVERIFY(w->isWindowModified());
    QCOMPARE(w->windowHandle()->title(), Q("trabajo.txt* — Dorvalis"));
  }

  // A row holds the bytes of the file, the text expected in the box and whether the status must
  // name Windows-1252. One line break at the end is dropped and the rest are kept.
  void abrirLeeFinesDeLineaYCodificaciones_data() {
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("windows1252");
    QTest::newRow("LF") << QByteArray("uno\ndos\n") << Q("uno\ndos") << false;
    QTest::newRow("CR LF") << QByteArray("uno\r\n\r\ndos\r\n") << Q("uno\n\ndos") << false;
    // A lone CR ends a line too, and two in a row leave an empty one.
    QTest::newRow("CR solo") << QByteArray("uno\rdos\r\rtres") << Q("uno\ndos\n\ntres") << false;
    QTest::newRow("mezcla") << QByteArray("a\r\nb\nc\rd") << Q("a\nb\nc\nd") << false;
    // The byte order mark doesn't reach the text. The literal is split because the a after it is a
    // hex digit and would join the escape.
    QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBF" "año\n") << Q("año") << false;
    // 0xF1 followed by an o is not valid UTF-8, so the bytes are read as Windows-1252: 0xF1 is ñ,
    // 0x80 the euro sign, 0x93 and 0x94 the curly quotes.
    QTest::newRow("Windows-1252") << QByteArray("a\xF1o \x80 \x93" "cita\x94\r\n") << Q("año € “cita”") << true;
    QTest::newRow("vacío") << QByteArray() << QString() << false;
    // Characters count, not bytes: 32 764 of two bytes each is the longest line that opens.
    const QString ene(32764, QChar(0xF1));
    // The long line takes 65,528 bytes in UTF-8 and stands between two short ones: the limit
    // applies to a single line, not to the file, and the CR LF after it isn't counted.
    QTest::newRow("la línea más larga") << (QByteArray("uno\n") + ene.toUtf8() + "\r\ndos") << (Q("uno\n") + ene + Q("\ndos"))
                                        << false;
  }

  void abrirLeeFinesDeLineaYCodificaciones() {
    QFETCH(QByteArray, contenido);
    QFETCH(QString, texto);
    QFETCH(bool, windows1252);
    const QString ruta = carpeta.filePath(QStringLiteral("entrada.txt"));
    QVERIFY(Escribe(ruta, contenido));
    QVERIFY(w->Controles().archivo->AbreArchivo(ruta));
    QCOMPARE(w->Controles().txtSalida->toPlainText(), texto);
    // The encoding shows in the status only when the text was read as Windows-1252; the UTF-8 rows
    // must not mention it.
    QCOMPARE(w->Controles().archivo->Estado->text().contains(QStringLiteral("Windows-1252")), windows1252);
    QVERIFY(w->Controles().archivo->Estado->text().startsWith(QStringLiteral("entrada.txt")));
    QVERIFY(servicios->mensajes.empty());
  }

  // The names match the files and links that the test creates. The message is compared only by its
  // beginning, so a row may leave out how the real one ends.
  void abrirRechazaYDejaElTrabajoComoEstaba_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("más de 16 MB") << "grande.txt" << Q("No se puede abrir «grande.txt»: tiene más de 16 MB");
    QTest::newRow("con NUL") << "binario.dat" << Q("No se puede abrir «binario.dat»: no es un archivo de texto.");
    QTest::newRow("inexistente") << "no_está.txt" << Q("No se puede abrir «no_está.txt»: el archivo no existe.");
    QTest::newRow("carpeta") << "una_carpeta" << Q("No se puede abrir «una_carpeta»: es una carpeta.");
    // Regression: both were "el archivo no existe".
    QTest::newRow("bucle de enlaces") << "bucle_a" << Q("No se puede abrir «bucle_a»: hay un bucle de enlaces simbólicos.");
    QTest::newRow("enlace roto") << "roto"
                                 << Q("No se puede abrir «roto»: es un enlace simbólico a un archivo que no existe.");
    // A line of millions of characters took seconds and hundreds of megabytes to show.
    QTest::newRow("línea demasiado larga")
        << "una_linea.txt"
        << Q("No se puede abrir «una_linea.txt»: la línea 3 tiene más de 32 764 caracteres, más de los que el texto "
             "de trabajo puede leer.");
  }

  // Every row builds the whole set of bad files and then tries to open the one it names. The
  // failure must give a single error message and leave text, path and change mark as they were.
  void abrirRechazaYDejaElTrabajoComoEstaba() {
    QFETCH(QString, nombre);
    QFETCH(QString, mensaje);
    {
      // One byte over the limit, made with resize so that no 16 MB have to be written. The inner
      // block closes the file before the window tries it.
      QFile grande(carpeta.filePath(QStringLiteral("grande.txt")));
      QVERIFY(grande.open(QIODevice::WriteOnly) && grande.resize(TamanoMaximoArchivo + 1));
    }
    // The length is given because a QByteArray built from the pointer alone would end at the NUL,
    // the byte this case needs.
    QVERIFY(Escribe(carpeta.filePath(QStringLiteral("binario.dat")), QByteArray("texto\0más", 9)));
    QVERIFY(Escribe(carpeta.filePath(QStringLiteral("una_linea.txt")),
                    "uno\r\n" + QByteArray(32764, 'x') + "\r" + QByteArray(32765, 'x') + "\n"));
    QVERIFY(QDir(carpeta.path()).mkpath(QStringLiteral("una_carpeta")));
    // The second argument is the link's name: bucle_a points to bucle_b and bucle_b back to
    // bucle_a. Results are not checked, since from the second row on the links already exist in
    // the shared folder.
    QFile::link(carpeta.filePath(QStringLiteral("bucle_b")), carpeta.filePath(QStringLiteral("bucle_a")));
    QFile::link(carpeta.filePath(QStringLiteral("bucle_a")), carpeta.filePath(QStringLiteral("bucle_b")));
    QFile::link(carpeta.filePath(QStringLiteral("nada.txt")), carpeta.filePath(QStringLiteral("roto")));
    // A workbench with a file and unsaved changes keeps all three.
    const QString previo = carpeta.filePath(QStringLiteral("previo.txt"));
    QVERIFY(Escribe(previo, "antes\n"));
    QVERIFY(w->Controles().archivo->AbreArchivo(previo));
    // Written through the adapter, which takes CR LF, while toPlainText below gives the same break
    // as a plain line feed.
    w->CajaSalida().PonTexto("antes\r\ncambiado");

    QVERIFY(!w->Controles().archivo->AbreArchivo(carpeta.filePath(nombre)));
    QCOMPARE(servicios->mensajes.size(), std::size_t{1});
    QCOMPARE(servicios->mensajes[0].clase, ClaseMensaje::Error);
    QVERIFY2(Q(servicios->mensajes[0].texto.c_str()).startsWith(mensaje), servicios->mensajes[0].texto.c_str());
    QCOMPARE(w->Controles().txtSalida->toPlainText(), QStringLiteral("antes\ncambiado"));
    QVERIFY(w->Controles().archivo->Modificado());
    QCOMPARE(w->Controles().archivo->Ruta(), QFileInfo(previo).absoluteFilePath());
    QCOMPARE(w->Controles().archivo->Estado->text(), QStringLiteral("previo.txt · modificado"));
  }

  void lasOperacionesDejanElTextoSinGuardar() {
    const QString ruta = carpeta.filePath(QStringLiteral("datos.txt"));
    QVERIFY(Escribe(ruta, "12\n"));
    QVERIFY(w->Controles().archivo->AbreArchivo(ruta));
    // The operation works on the selection, here the whole text, as the file's last line break was
    // dropped on opening.
    w->CajaSalida().Selecciona(0, 2);
    Mesa mesa = MesaDe(*w);
    EjecutaInstrucciones(mesa, "Hallar divisores");
    // The text was two characters long, so anything longer means that the operation wrote its
    // result.
    QVERIFY(w->Controles().txtSalida->toPlainText().size() > 2);
    QVERIFY(w->Controles().archivo->Modificado());
    QCOMPARE(w->Controles().archivo->Estado->text(), QStringLiteral("datos.txt · modificado"));
  }

  // The row carries only a case name; the test turns it into a path and an expected reason,
  // because both depend on the temporary folder and on the user running it.
  void guardarFallidoConservaTextoYMarca_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("carpeta de solo lectura") << "solo_lectura";
    QTest::newRow("carpeta con ese nombre") << "carpeta";
    QTest::newRow("carpeta inexistente") << "inexistente";
  }

  void guardarFallidoConservaTextoYMarca() {
    QFETCH(QString, caso);
    QString ruta;
    QString razon;
    if (caso == QStringLiteral("solo_lectura")) {
      // Root writes in a folder without write permission too, but nobody writes in /proc/sys.
      QString dentro = carpeta.filePath(QStringLiteral("cerrada"));
      if (::geteuid() == 0) {
        dentro = QStringLiteral("/proc/sys");
        // Where even that folder can be written, as the check may find for root, the case can't be
        // set up and is skipped rather than failed.
        if (QFileInfo(dentro).isWritable()) QSKIP("no hay carpeta de solo lectura para root");
      } else {
        QVERIFY(QDir().mkpath(dentro));
        // Read and enter but not write: the folder can be looked into, yet no file can be created
        // there.
        QVERIFY(QFile::setPermissions(dentro, QFile::ReadOwner | QFile::ExeOwner));
      }
      ruta = dentro + QStringLiteral("/trabajo.txt");
      razon = Q("no tiene permiso para escribir en esa carpeta.");
    } else if (caso == QStringLiteral("carpeta")) {
      ruta = carpeta.filePath(QStringLiteral("ocupado.txt"));
      QVERIFY(QDir().mkpath(ruta));
      razon = Q("hay una carpeta con ese nombre.");
    } else {
      ruta = carpeta.filePath(QStringLiteral("no/hay/trabajo.txt"));
      razon = Q("la carpeta no existe.");
    }
    w->CajaSalida().PonTexto("lo de hoy");
    // The window has no file yet, so Guardar has to ask where, and the queue answers with the path
    // that will fail.
    elegidos = {{ruta, QString()}};
    QVERIFY(!w->Controles().archivo->Guardar());
    QCOMPARE(servicios->mensajes.size(), std::size_t{1});
    QCOMPARE(Q(servicios->mensajes[0].texto.c_str()),
             Q("No se puede guardar «") + QFileInfo(ruta).fileName() + Q("»: ") + razon);
    QCOMPARE(w->Controles().txtSalida->toPlainText(), QStringLiteral("lo de hoy"));
    QVERIFY(w->Controles().archivo->Modificado());
    // No name stands before the word, as the window still has no file; the path of a failed save
    // is not taken over.
    QCOMPARE(w->Controles().archivo->Estado->text(), QStringLiteral("modificado"));
    QVERIFY(w->Controles().archivo->Ruta().isEmpty());
    // Gives the write permission back, since the folder outlives this row. In the rows that never
    // made it the call has no effect they depend on.
    QFile::setPermissions(carpeta.filePath(QStringLiteral("cerrada")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  void guardarComoAnadeLaExtensionYRecuerdaLaCarpeta() {
    w->Controles().txtSalida->setPlainText(QStringLiteral("x"));
    // The name has no extension and the filter is the text one, so notas must become notas.txt.
    elegidos = {{carpeta.filePath(QStringLiteral("notas")), Q("Texto (*.txt)")}};
    QVERIFY(w->Controles().archivo->GuardarComo());
    QVERIFY(QFile::exists(carpeta.filePath(QStringLiteral("notas.txt"))));
    // The next dialog, in this window or the next one, starts there.
    w = std::make_unique<FrmGraficas>();
    // The hooks of init went with the old window, so the new one needs its own. The empty path
    // cancels the dialog: only the folder offered matters, and a new window can know it only from
    // the settings.
    w->Controles().archivo->EligeArchivo = [this](bool, const QString&, const QString& inicial, const QString&, QString&) {
      carpetasOfrecidas << inicial;
      return QString();
    };
    // Drops the folder noted by the save dialog above, leaving only the one from Abrir.
    carpetasOfrecidas.clear();
    w->Controles().archivo->Abrir();
    QCOMPARE(carpetasOfrecidas, QStringList{carpeta.path()});
  }

  // ---- the unsaved-changes question --------------------------------------------------------------

  void alCerrarPreguntaConSusTresRespuestas_data() {
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<bool>("cierra");
    QTest::addColumn<bool>("guardado");
    QTest::newRow("Guardar") << int(RespuestaCambios::Guardar) << true << true;
    QTest::newRow("Descartar") << int(RespuestaCambios::Descartar) << true << false;
    QTest::newRow("Cancelar") << int(RespuestaCambios::Cancelar) << false << false;
  }

  void alCerrarPreguntaConSusTresRespuestas() {
    QFETCH(int, respuesta);
    QFETCH(bool, cierra);
    QFETCH(bool, guardado);
    // The local that QFETCH declares hides the member of the same name, so this-> is needed to
    // reach the one that the hook returns.
    this->respuesta = static_cast<RespuestaCambios>(respuesta);
    const QString ruta = carpeta.filePath(QStringLiteral("al_cerrar.txt"));
    // The folder is shared between rows: a file left by the Guardar row would make the existence
    // check wrong in the others.
    QFile::remove(ruta);
    // Only the Guardar row uses this answer; in the others it stays queued until init clears it.
    elegidos = {{ruta, QString()}};
    w->Controles().txtSalida->setPlainText(QStringLiteral("sin guardar"));
    w->Controles().txtSalida->document()->setModified(true);
    // Salir closes the window the same way.
    w->Accion(QStringLiteral("Salir"))->trigger();
    QCOMPARE(preguntas, 1);
    QCOMPARE(w->isVisible(), !cierra);
    QCOMPARE(QFile::exists(ruta), guardado);
    if (guardado) QCOMPARE(Lee(ruta), QByteArray("sin guardar\n"));
    QCOMPARE(w->Controles().txtSalida->toPlainText(), QStringLiteral("sin guardar"));
  }

  // QtTest finds the rows by the test's name plus _data, so this slot has to exist even though it
  // only passes on the rows above.
  void alAbrirPreguntaConSusTresRespuestas_data() { alCerrarPreguntaConSusTresRespuestas_data(); }

  void alAbrirPreguntaConSusTresRespuestas() {
    QFETCH(int, respuesta);
    QFETCH(bool, cierra);  // here: the other file is opened
    QFETCH(bool, guardado);
    this->respuesta = static_cast<RespuestaCambios>(respuesta);
    const QString guardar = carpeta.filePath(QStringLiteral("antes.txt")), otro = carpeta.filePath(QStringLiteral("otro.txt"));
    QFile::remove(guardar);
    QVERIFY(Escribe(otro, "el otro\n"));
    w->Controles().txtSalida->setPlainText(QStringLiteral("sin guardar"));
    w->Controles().txtSalida->document()->setModified(true);
    // Guardar asks where first, then which file to open.
    if (guardado) elegidos.push_back({guardar, QString()});
    // With Cancelar no dialog may come up at all, so this answer is not used and the text stays.
    elegidos.push_back({otro, QString()});
    w->Accion(QStringLiteral("Abrir"))->trigger();
    QCOMPARE(preguntas, 1);
    QCOMPARE(QFile::exists(guardar), guardado);
    QCOMPARE(w->Controles().txtSalida->toPlainText(), cierra ? QStringLiteral("el otro") : QStringLiteral("sin guardar"));
    // Opening clears the change mark, whether the old text was saved or discarded; after Cancelar
    // the mark remains.
    QCOMPARE(w->Controles().archivo->Modificado(), !cierra);
  }

  // ---- "Abrir reciente" ---------------------------------------------------------------------------

  void abrirRecienteGuardaLosOchoUltimosYQuitaLosQueYaNoEstan() {
    ArchivoVentana& archivo = *w->Controles().archivo;
    // Files opened by earlier tests are in the list too, because it lives in the settings; it must
    // start empty for the exact comparisons below.
    QSettings().remove(QStringLiteral("archivos/recientes"));
    const auto ruta = [this](int k) { return QFileInfo(carpeta.filePath(QStringLiteral("r%1.txt").arg(k))).absoluteFilePath(); };
    // Nine files for eight places: after the loop the list runs from r8 down to r1, and r0 has
    // dropped out.
    for (int k = 0; k <= 8; ++k) {
      QVERIFY(Escribe(ruta(k), QStringLiteral("texto %1\n").arg(k).toUtf8()));
      QVERIFY(archivo.AbreArchivo(ruta(k)));
    }
    // Saving counts as well; the oldest of nine falls off.
    QVERIFY(archivo.GuardaEn(ruta(1)));
    // Saving r1 moves it from last to first without a second entry, so the list still has eight.
    QCOMPARE(archivo.Recientes(), (QStringList{ruta(1), ruta(8), ruta(7), ruta(6), ruta(5), ruta(4), ruta(3), ruta(2)}));

    QMenu* menu = archivo.MenuRecientes;
    QCOMPARE(w->Accion(QStringLiteral("AbrirReciente"))->menu(), menu);
    QFile::remove(ruta(5));
    // Emitted by hand because the menu is never really shown; its entries are built, and missing
    // files dropped, in answer to this signal.
    emit menu->aboutToShow();
    QStringList captions;
    for (QAction* a : menu->actions()) captions << a->text();
    // r5 is gone and the numbers close up after it: r4 takes 5, not 6. The ampersand makes the
    // digit the key of its entry.
    QCOMPARE(captions, (QStringList{"&1 r1.txt", "&2 r8.txt", "&3 r7.txt", "&4 r6.txt", "&5 r4.txt", "&6 r3.txt", "&7 r2.txt"}));
    QCOMPARE(menu->actions().at(1)->toolTip(), QDir::toNativeSeparators(ruta(8)));
    QCOMPARE(w->statusBar()->currentMessage(), Q("«r5.txt» ya no existe: se quitó de los archivos recientes"));
    QVERIFY(!archivo.Recientes().contains(ruta(5)));

    // Entry 1 is r8, counting from zero. Opening it puts it first, so the order becomes r8, r1,
    // r7, r6, r4, r3, r2.
    menu->actions().at(1)->trigger();
    QCOMPARE(w->Controles().txtSalida->toPlainText(), QStringLiteral("texto 8"));
    QCOMPARE(archivo.Recientes().front(), ruta(8));

    // Gone between opening the menu and choosing: a note, no box, the text as it was.
    emit menu->aboutToShow();
    QFile::remove(ruta(7));
    // Entry 2 is r7, deleted after the menu was filled, so the check has to be made again when the
    // entry is chosen.
    menu->actions().at(2)->trigger();
    QCOMPARE(w->Controles().txtSalida->toPlainText(), QStringLiteral("texto 8"));
    QCOMPARE(w->statusBar()->currentMessage(), Q("«r7.txt» ya no existe: se quitó de los archivos recientes"));
    QVERIFY(servicios->mensajes.empty());
    // Seven entries less r7.
    QCOMPARE(archivo.Recientes().size(), 6);

    // Unsaved changes are asked about first; Cancelar keeps them.
    w->Controles().txtSalida->setPlainText(QStringLiteral("sin guardar"));
    w->Controles().txtSalida->document()->setModified(true);
    respuesta = RespuestaCambios::Cancelar;
    emit menu->aboutToShow();
    // Entry 1 is now r1, which still exists, so only the answer Cancelar can keep it from being
    // opened.
    menu->actions().at(1)->trigger();
    // This is the first question of the whole test: the openings before it had no changes to ask
    // about.
    QCOMPARE(preguntas, 1);
    QCOMPARE(w->Controles().txtSalida->toPlainText(), QStringLiteral("sin guardar"));

    QSettings().remove(QStringLiteral("archivos/recientes"));
    emit menu->aboutToShow();
    // An empty list still gives one entry, disabled, so the menu never opens blank.
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().front()->text(), QStringLiteral("Sin archivos recientes"));
    QVERIFY(!menu->actions().front()->isEnabled());
  }

  void sinCambiosOTrabajoVacioNoPregunta() {
    // Never saved and empty, even after typing and deleting.
    QTest::keyClick(w->Controles().txtSalida, Qt::Key_A);
    QTest::keyClick(w->Controles().txtSalida, Qt::Key_Backspace);
    // Typing and deleting sets Qt's change mark although the box is empty again, so the decision
    // can't rest on that mark alone.
    QVERIFY(w->Controles().archivo->PuedeSeguir());
    // Saved and unchanged.
    w->Controles().txtSalida->setPlainText(QStringLiteral("algo"));
    QVERIFY(w->Controles().archivo->GuardaEn(carpeta.filePath(QStringLiteral("igual.txt"))));
    QVERIFY(w->Controles().archivo->PuedeSeguir());
    QCOMPARE(preguntas, 0);
  }

  void laPreguntaDelSistemaConSusTresBotones() {
    // Without the hook, PuedeSeguir shows its real message box, which is what is tested here.
    w->Controles().archivo->PreguntaCambios = nullptr;
    w->Controles().txtSalida->setPlainText(QStringLiteral("sin guardar"));
    w->Controles().txtSalida->document()->setModified(true);
    QString texto;
    QStringList botones;
    // Queued before PuedeSeguir, which waits for an answer; the timer runs in the box's loop. If
    // no box is found, texto and botones stay empty and the comparisons fail.
    QTimer::singleShot(0, this, [&] {
      auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!caja) return;
      texto = caja->text();
      QPushButton* descartar = nullptr;
      // The button is looked up by its text because its place in the row depends on the platform;
      // the sort below is there for the same reason.
      for (QAbstractButton* b : caja->buttons()) {
        botones << b->text();
        if (b->text() == QStringLiteral("Descartar")) descartar = qobject_cast<QPushButton*>(b);
      }
      if (descartar) descartar->click();
    });
    QVERIFY(w->Controles().archivo->PuedeSeguir());
    QCOMPARE(texto, Q("¿Guardar los cambios del texto de trabajo?"));
    botones.sort();
    QCOMPARE(botones, (QStringList{QStringLiteral("Cancelar"), QStringLiteral("Descartar"), QStringLiteral("Guardar")}));
  }

  // ---- the graph as a picture --------------------------------------------------------------------

  void exportaLosTresFormatos() {
    ActivaFunciones();
    const QSize tamano = w->Controles().VisorFunciones->size();
    const QStringList filtros = {Q("Imagen PNG (*.png)"), Q("Dibujo SVG (*.svg)"), Q("Documento PDF (*.pdf)")};
    // The filter decides the format; a name without its extension gets it.
    for (const QString& filtro : filtros) elegidos.push_back({carpeta.filePath(QStringLiteral("gráfica")), filtro});
    // Three exports with the same typed name and a different filter each time, giving gráfica.png,
    // gráfica.svg and gráfica.pdf.
    for (int k = 0; k < 3; ++k) w->Accion(Q("ExportarGráfica"))->trigger();
    QVERIFY(servicios->mensajes.empty());
    // A typed extension wins over the filter.
    elegidos.push_back({carpeta.filePath(QStringLiteral("escrita.svg")), filtros[0]});
    // Capitals count as the extension too: the PDF is written although the filter says SVG, and
    // the name stays as typed.
    elegidos.push_back({carpeta.filePath(QStringLiteral("escrita.PDF")), filtros[1]});
    w->Accion(Q("ExportarGráfica"))->trigger();
    w->Accion(Q("ExportarGráfica"))->trigger();
    QVERIFY(Lee(carpeta.filePath(QStringLiteral("escrita.svg"))).contains("<svg"));
    QVERIFY(Lee(carpeta.filePath(QStringLiteral("escrita.PDF"))).startsWith("%PDF"));
    QVERIFY(!QFile::exists(carpeta.filePath(QStringLiteral("escrita.svg.png"))));

    const QImage png(carpeta.filePath(Q("gráfica.png")));
    // The PNG has the viewer's size times EscalaGrafica, while the SVG below keeps the viewer's
    // own width and height.
    QCOMPARE(png.size(), tamano * w->Controles().archivo->EscalaGrafica());

    QFile svg(carpeta.filePath(Q("gráfica.svg")));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    // Collects the stroke colour of each path in document order and counts the line elements, so
    // curves and straight shapes are checked apart.
    QStringList trazos;
    int lineas = 0;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      if (xml.name() == QStringLiteral("path")) trazos << xml.attributes().value(QStringLiteral("stroke")).toString();
      if (xml.name() == QStringLiteral("line")) ++lineas;
      if (xml.name() == QStringLiteral("svg")) {
        QCOMPARE(xml.attributes().value(QStringLiteral("width")).toInt(), tamano.width());
        QCOMPARE(xml.attributes().value(QStringLiteral("height")).toInt(), tamano.height());
      }
    }
    // atEnd is also true after a parsing error, so without this check a broken file would just
    // look like a short one.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // f0 black, f2 red, f3 blue; f1 is off.
    QCOMPARE(trazos, (QStringList{QStringLiteral("#000000"), QStringLiteral("#ff0000"), QStringLiteral("#0000ff")}));
    QCOMPARE(lineas, 3);  // two axes and the cursor

    const QString pdf = carpeta.filePath(Q("gráfica.pdf"));
    QVERIFY(Lee(pdf).startsWith("%PDF"));
    const auto paginas = prueba::LeePdf(pdf);
    QCOMPARE(paginas.size(), std::size_t{1});
    // The list comparison fixes the order as well: the four axis captions must be there as text,
    // and nothing else.
    QCOMPARE(prueba::TextosPdf(paginas), (QStringList{QStringLiteral("-X"), QStringLiteral("+X"), QStringLiteral("+Y"), QStringLiteral("-Y")}));
  }

  void laImagenEsLaDeLaPantalla() {
    ActivaFunciones();
    // Compared pixel by pixel below at the same coordinates, so this picture must have the
    // screen's scale, not the one of the exported PNG.
    const QImage imagen = w->Controles().archivo->ImagenDeGrafica();
    const QImage pantalla = w->Controles().VisorFunciones->grab().toImage();
    // The same curves where the screen has them: every pixel of a function's colour on the
    // screen is that colour in the picture too, but near the captions, widgets of their own there.
    const auto junto = [&](int x, int y) {
      // The three pixels of margin round each caption leave out what its edge may cover.
      for (QLabel* rotulo : w->Controles().Label)
        if (rotulo->geometry().adjusted(-3, -3, 3, 3).contains(x, y)) return true;
      return false;
    };
    int comparados = 0;
    for (int y = 0; y < pantalla.height(); ++y)
      for (int x = 0; x < pantalla.width(); ++x) {
        const QRgb p = pantalla.pixel(x, y) & 0xFFFFFF;
        // Only pure red and pure blue count, the colours of f2 and f3; softened edge pixels and
        // everything black are passed over.
        if ((p != 0xFF0000 && p != 0x0000FF) || junto(x, y)) continue;
        ++comparados;
        QCOMPARE(imagen.pixel(x, y) & 0xFFFFFF, p);
      }
    // With no coloured pixels on the screen the loop would compare nothing and pass, so a minimum
    // is required.
    QVERIFY(comparados > 100);
  }

  void copiarConCtrlCYDesdeElMenuDeLaGrafica() {
    ActivaFunciones();
    // Emptied first, and again before the second copy, so an image found afterwards can only come
    // from the action just tried.
    QGuiApplication::clipboard()->clear();
    w->Controles().VisorFunciones->setFocus(Qt::MouseFocusReason);
    // Focus arrives through the event loop, and the shortcut is tried only once the viewer has it.
    QTRY_VERIFY(w->Controles().VisorFunciones->hasFocus());
    QTest::keyClick(w->Controles().VisorFunciones, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->image().size(), w->Controles().VisorFunciones->size() * w->Controles().archivo->EscalaGrafica());

    QGuiApplication::clipboard()->clear();
    // The two actions must be attached to the viewer itself; triggering one then stands for
    // choosing it in the menu.
    QVERIFY(w->Controles().VisorFunciones->actions().contains(w->Controles().archivo->CopiarGraficaAccion));
    QVERIFY(w->Controles().VisorFunciones->actions().contains(w->Controles().archivo->ExportarGraficaAccion));
    QCOMPARE(w->Controles().archivo->CopiarGraficaAccion->text(), Q("Copiar gráfica"));
    w->Controles().archivo->CopiarGraficaAccion->trigger();
    QVERIFY(!QGuiApplication::clipboard()->image().isNull());
  }

 private:
  // Fills the four function boxes but ticks only 0, 2 and 3, so f1 has a formula and must still be
  // absent from the pictures. A failed QVERIFY here leaves only this helper: the failure is
  // recorded and the calling test goes on.
  void ActivaFunciones() {
    const char* funciones[] = {"X^2/10-5", "SIN(X)", "X^3/50", "1/X"};
    for (int i = 0; i < 4; ++i) w->Controles().txtfx[i]->setText(Q(funciones[i]));
    for (int i : {0, 2, 3}) w->Controles().chkfx[i]->setChecked(true);
    QVERIFY(servicios->mensajes.empty());
  }

  // One folder for the whole run, removed with the test object.
  QTemporaryDir carpeta;
  // Declared before w, so that it is also destroyed after it if cleanup has not run.
  std::unique_ptr<ServiciosGrabados> servicios;
  std::unique_ptr<FrmGraficas> w;
  std::vector<std::pair<QString, QString>> elegidos;  // answers of the file dialog: path, filter
  QStringList carpetasOfrecidas;
  // init doesn't reset it, so a test that counts on a particular answer sets it itself.
  RespuestaCambios respuesta = RespuestaCambios::Cancelar;
  int preguntas = 0;
};

QTEST_MAIN(PruebaArchivo)
#include "archivo_test.moc"
