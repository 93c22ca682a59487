// The recovery copy of unsaved work: when it is written and removed, one file per window, and
// what a start after a killed run offers and restores; a save killed at any moment keeps the file.
#include <csignal>

#include <memory>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/prueba/servicios_grabados.h"
#include "shell/escritorio/archivo.h"
#include "shell/escritorio/frm_graficas.h"
#include "shell/escritorio/recuperacion.h"
#include "shell/escritorio/trabajo.h"
#include "tests/escritorio/ayudante_recuperacion.h"
#include "tests/escritorio/ventana_prueba.h"

using namespace dorvalis;

namespace {

QJsonObject LeeCopia(const QString& ruta) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(f.readAll()).object();
}

QString TextoDe(FrmGraficas& w) { return w.Controles().txtSalida->toPlainText(); }

QStringList Copias() { return QDir(CarpetaRecuperacion()).entryList({QStringLiteral("*.json")}, QDir::Files); }

// The helper in its "copia" mode: its window wrote a copy and waits; answers the copy's path.
QString CopiaDeProcesoMatado(const QString& texto, const QString& funcion) {
  QProcess ayudante;
  ayudante.start(QStringLiteral(AYUDANTE_RECUPERACION), {QStringLiteral("copia"), texto, funcion});
  if (!ayudante.waitForStarted()) return {};
  while (!ayudante.canReadLine())
    if (!ayudante.waitForReadyRead(60000)) return {};
  const QString ruta = QString::fromUtf8(ayudante.readLine()).trimmed();
  ayudante.kill();  // SIGKILL
  ayudante.waitForFinished();
  return ruta;
}

}  // namespace

class PruebaRecuperacion : public QObject {
  Q_OBJECT

  std::unique_ptr<FrmGraficas> w;
  std::unique_ptr<ServiciosGrabados> servicios;

  void Descarta(FrmGraficas& v) { v.Controles().archivo->PreguntaCambios = [] { return RespuestaCambios::Descartar; }; }

 private slots:
  void init() {
    QDir(CarpetaRecuperacion()).removeRecursively();
    QVERIFY(AbreVentana(w, servicios));
    Descarta(*w);
  }
  void cleanup() {
    if (w) w->close();
    w.reset();
    servicios.reset();
  }

  void laCopiaSigueAlTextoSinGuardarYSeVaAlGuardarYAlCerrar() {
    RecuperacionVentana& r = *w->Controles().recuperacion;
    // Nothing to lose, nothing written.
    r.Copia();
    QVERIFY(Copias().isEmpty());

    w->Controles().txtfx[1]->setText(QStringLiteral("X^2"));
    // Typed and wiped out again in a text never saved: nothing to lose either.
    w->CajaSalida().PonTexto("7");
    r.Copia();
    QCOMPARE(Copias().size(), 1);
    w->CajaSalida().PonTexto("");
    r.Copia();
    QVERIFY(Copias().isEmpty());

    w->CajaSalida().PonTexto("12");
    r.Copia();
    QJsonObject copia = LeeCopia(r.Ruta());
    QCOMPARE(copia.value("texto").toString(), QStringLiteral("12"));
    QCOMPARE(copia.value("funciones").toArray().at(1).toObject().value("texto").toString(), QStringLiteral("X^2"));
    QCOMPARE(copia.value("vista").toArray().size(), 4);

    // An operation's answer is copied as soon as it is in the text, without waiting for the timer.
    w->Accion(QStringLiteral("HallarDivisores"))->trigger();
    QTRY_VERIFY(!w->Trabajo().EnCurso());
    QVERIFY(LeeCopia(r.Ruta()).value("texto").toString().contains(QStringLiteral("divisores")));

    QTemporaryDir carpeta;
    QVERIFY(w->Controles().archivo->GuardaEn(carpeta.filePath(QStringLiteral("mesa.txt"))));
    QVERIFY(Copias().isEmpty());

    w->CajaSalida().PonTexto("24");
    r.Copia();
    QCOMPARE(Copias().size(), 1);
    w->close();
    QVERIFY(!w->isVisible());
    // Neither the copy nor its lock stays after a normal close.
    QVERIFY(QDir(CarpetaRecuperacion()).entryList(QDir::Files).isEmpty());
  }

  void dosVentanasTienenCadaUnaSuCopiaYNingunaSeOfreceMientrasViven() {
    std::unique_ptr<FrmGraficas> otra;
    std::unique_ptr<ServiciosGrabados> sinUso;
    otra = std::make_unique<FrmGraficas>();
    Descarta(*otra);
    w->CajaSalida().PonTexto("primera");
    otra->CajaSalida().PonTexto("segunda");
    w->Controles().recuperacion->Copia();
    otra->Controles().recuperacion->Copia();
    QCOMPARE(Copias().size(), 2);
    QCOMPARE(LeeCopia(w->Controles().recuperacion->Ruta()).value("texto").toString(), QStringLiteral("primera"));
    QCOMPARE(LeeCopia(otra->Controles().recuperacion->Ruta()).value("texto").toString(), QStringLiteral("segunda"));

    FrmGraficas tercera;
    int preguntas = 0;
    tercera.Controles().recuperacion->PreguntaRecuperar = [&](const QString&) { return ++preguntas, true; };
    QVERIFY(!tercera.Controles().recuperacion->OfreceRecuperacion());
    QCOMPARE(preguntas, 0);
    QCOMPARE(Copias().size(), 2);
    otra->close();
    QCOMPARE(Copias().size(), 1);
  }

  void unaCopiaDeUnProcesoMatadoSeOfreceUnaVez_data() {
    QTest::addColumn<bool>("recuperar");
    QTest::newRow("Recuperar") << true;
    QTest::newRow("Descartar") << false;
  }
  void unaCopiaDeUnProcesoMatadoSeOfreceUnaVez() {
    QFETCH(bool, recuperar);
    const QString dejada = CopiaDeProcesoMatado(QStringLiteral("5+7\r\nsin guardar"), QStringLiteral("SIN(X)"));
    QVERIFY(!dejada.isEmpty());
    QVERIFY(QFile::exists(dejada));

    RecuperacionVentana& r = *w->Controles().recuperacion;
    int preguntas = 0;
    r.PreguntaRecuperar = [&](const QString& cuando) {
      ++preguntas;
      return !cuando.isEmpty() && recuperar;
    };
    QCOMPARE(r.OfreceRecuperacion(), recuperar);
    QCOMPARE(preguntas, 1);
    QVERIFY(!QFile::exists(dejada));
    if (recuperar) {
      QCOMPARE(TextoDe(*w), QStringLiteral("5+7\nsin guardar"));
      QVERIFY(w->Controles().txtSalida->document()->isModified());
      QCOMPARE(w->Controles().txtfx[0]->text(), QStringLiteral("SIN(X)"));
      QVERIFY(w->Controles().chkfx[0]->isChecked());
      // The restored work is this window's copy now.
      QCOMPARE(LeeCopia(r.Ruta()).value("texto").toString(), QStringLiteral("5+7\nsin guardar"));
    } else {
      QVERIFY(TextoDe(*w).isEmpty());
      QVERIFY(Copias().isEmpty());
    }
    // Asked once: the next start finds nothing left.
    QVERIFY(!r.OfreceRecuperacion());
    QCOMPARE(preguntas, 1);
  }

  void unGuardadoMatadoEnCualquierMomentoDejaElArchivoEntero() {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("mesa.txt"));
    const QByteArray a = ContenidoDeTexto(TextoGuardadoA()), b = ContenidoDeTexto(TextoGuardadoB());
    // Each round kills the helper at another point of its saves; whatever that point, the file
    // holds one whole save.
    for (int espera : {0, 1, 3, 7, 15}) {
      QProcess ayudante;
      ayudante.start(QStringLiteral(AYUDANTE_RECUPERACION), {QStringLiteral("guarda"), ruta});
      QVERIFY(ayudante.waitForStarted());
      while (!ayudante.canReadLine()) QVERIFY(ayudante.waitForReadyRead(60000));
      QTest::qWait(espera);
      ayudante.kill();
      QVERIFY(ayudante.waitForFinished());
      QFile f(ruta);
      QVERIFY(f.open(QIODevice::ReadOnly));
      const QByteArray dentro = f.readAll();
      QVERIFY2(dentro == a || dentro == b, qPrintable(QString::number(dentro.size())));
    }
  }
};

QTEST_MAIN(PruebaRecuperacion)
#include "recuperacion_test.moc"
