/*
 * Carries out the edit commands on whichever text box of the window has the focus, and search and
 * replace on the workbench. Destino picks the box, falling back to txtSalida, and EnCaja calls the
 * line or area version of the action. Buscar, BuscarSiguiente and Reemplazar settle what is wanted
 * and pass it to Encuentra and Reemplaza, which move the workbench's caret. buscado_ and nuevo_
 * carry the last texts from one command to the next. The window's actions need their shortcuts
 * before the constructor runs, since it turns them into caption text.
 */
#include "shell/escritorio/edicion.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/qt/filtro_teclas.h"
#include "platform/qt/superficie_qt.h"
#include "shell/escritorio/archivo.h"
#include "shell/escritorio/frm_graficas.h"
#include "shell/escritorio/refresco.h"

namespace dorvalis {

namespace {

constexpr int SegundosAviso = 10;

// Runs `accion` on the box as the right kind of editor.
template <typename Linea, typename Area>
void EnCaja(QWidget* caja, Linea linea, Area area) {
  if (auto* l = qobject_cast<QLineEdit*>(caja)) linea(*l);
  else if (auto* a = qobject_cast<QPlainTextEdit*>(caja)) area(*a);
}

}  // namespace

EdicionVentana::EdicionVentana(FrmGraficas& ventana) : QObject(&ventana), ventana_(ventana) {
  // These keys belong to the box with the focus, which knows them (and Ctrl+C on the graph copies
  // the graph): the menu shows them beside its captions but does not take them. A shortcut of
  // the window would also make the boxes' own menus drop their keys.
  for (const char* nombre : {"Deshacer", "Rehacer", "Cortar", "Copiar", "Pegar", "SeleccionarTodo"}) {
    QAction* accion = ventana.Accion(QString::fromLatin1(nombre));
    if (!accion || accion->shortcut().isEmpty()) continue;
    // The caption takes the key before the next line clears it. In a menu Qt sets what follows the
    // tab in the shortcut column.
    accion->setText(accion->text() + QLatin1Char('\t') + accion->shortcut().toString(QKeySequence::NativeText));
    accion->setShortcut({});
  }
}

QWidget* EdicionVentana::Destino() const {
  QWidget* foco = QApplication::focusWidget();
  // A box of another window, such as a dialog's, does not count: the workbench is used instead.
  if (foco && foco->window() == &ventana_ && (qobject_cast<QLineEdit*>(foco) || qobject_cast<QPlainTextEdit*>(foco)))
    return foco;
  return ventana_.Controles().txtSalida;
}

void EdicionVentana::Avisa(const QString& texto) { ventana_.statusBar()->showMessage(texto, SegundosAviso * 1000); }

void EdicionVentana::Deshacer() {
  EnCaja(Destino(), [](QLineEdit& l) { if (!l.isReadOnly()) l.undo(); }, [](QPlainTextEdit& a) { if (!a.isReadOnly()) a.undo(); });
}

void EdicionVentana::Rehacer() {
  EnCaja(Destino(), [](QLineEdit& l) { if (!l.isReadOnly()) l.redo(); }, [](QPlainTextEdit& a) { if (!a.isReadOnly()) a.redo(); });
}

void EdicionVentana::Cortar() {
  EnCaja(Destino(), [](QLineEdit& l) { if (!l.isReadOnly()) l.cut(); }, [](QPlainTextEdit& a) { if (!a.isReadOnly()) a.cut(); });
}

void EdicionVentana::Copiar() {
  // With the graph in focus, the graph is what is copied, as Ctrl+C there does.
  if (QApplication::focusWidget() == ventana_.Controles().VisorFunciones) {
    ventana_.Refresco().Ejecuta([this] { ventana_.Controles().archivo->CopiarGrafica(); });
    return;
  }
  EnCaja(Destino(), [](QLineEdit& l) { l.copy(); }, [](QPlainTextEdit& a) { a.copy(); });
}

void EdicionVentana::Pegar() {
  QWidget* caja = Destino();
  // A box with a key filter gets the clipboard as plain text through it, and the return keeps the
  // box from pasting a second time. Only direct children are looked at, so a filter deeper down
  // does not count.
  if (auto* filtro = caja->findChild<FiltroTeclas*>(QString(), Qt::FindDirectChildrenOnly)) {
    filtro->Pega(QGuiApplication::clipboard()->text());
    return;
  }
  EnCaja(caja, [](QLineEdit& l) { if (!l.isReadOnly()) l.paste(); }, [](QPlainTextEdit& a) { if (!a.isReadOnly()) a.paste(); });
}

void EdicionVentana::SeleccionarTodo() {
  EnCaja(Destino(), [](QLineEdit& l) { l.selectAll(); }, [](QPlainTextEdit& a) { a.selectAll(); });
}

// Searches from the caret to the end, then once more from the start; a match is left selected,
// which Reemplaza relies on.
bool EdicionVentana::Encuentra(const QString& buscado) {
  QPlainTextEdit* mesa = ventana_.Controles().txtSalida;
  if (buscado.isEmpty()) return false;
  if (mesa->find(buscado)) return true;
  // From the start once the end is reached.
  const QTextCursor antes = mesa->textCursor();
  mesa->moveCursor(QTextCursor::Start);
  if (mesa->find(buscado)) return true;
  // moveCursor has taken the caret to the start, so a failed search puts back the old caret and
  // selection.
  mesa->setTextCursor(antes);
  Avisa(QStringLiteral("No se encuentra «%1» en el texto de trabajo").arg(buscado));
  return false;
}

void EdicionVentana::Buscar() {
  QString buscado = buscado_;
  bool aceptado = false;
  if (PideBusqueda) {
    aceptado = PideBusqueda(buscado);
  } else {
    buscado = QInputDialog::getText(&ventana_, QStringLiteral("Buscar"), QStringLiteral("Buscar en el texto de trabajo:"),
                                    QLineEdit::Normal, buscado_, &aceptado);
  }
  if (!aceptado || buscado.isEmpty()) return;
  buscado_ = buscado;
  Encuentra(buscado_);
}

bool EdicionVentana::BuscarSiguiente() {
  if (buscado_.isEmpty()) {
    // Buscar already searches; searching again here would step past the match it has just
    // selected.
    Buscar();
    return false;
  }
  return Encuentra(buscado_);
}

int EdicionVentana::Reemplaza(const QString& buscado, const QString& nuevo, bool todos) {
  QPlainTextEdit* mesa = ventana_.Controles().txtSalida;
  if (buscado.isEmpty() || mesa->isReadOnly()) return 0;
  buscado_ = buscado;
  nuevo_ = nuevo;
  if (!todos) {
    // The selection is replaced when it is what is looked for; then the next one is found.
    QTextCursor cursor = mesa->textCursor();
    // With no case flag, find ignores case, so the comparison does too: a selected "Sin" counts as
    // "sin" and is replaced without searching on.
    if (cursor.selectedText().compare(buscado, Qt::CaseInsensitive) != 0) {
      if (!Encuentra(buscado)) return 0;
      cursor = mesa->textCursor();
    }
    cursor.insertText(nuevo);
    // The caret now stands after the new text, so the next search cannot hit it: replacing X by
    // 2*X goes on after the inserted X. Unlike Encuentra, this search does not wrap; a later call
    // does.
    mesa->setTextCursor(cursor);
    mesa->find(buscado);
    return 1;
  }
  int cuantos = 0;
  QTextDocument* documento = mesa->document();
  QTextCursor edicion(documento);
  // The block belongs to the document, so edits made through the other cursors below join it and
  // one undo takes them all back.
  edicion.beginEditBlock();
  // Each search starts after the text just inserted, so the loop ends even when the new text
  // contains the old. Replacing "aa" by "a" in "aaaa" gives "aaa", then from position 1 "aa", and
  // counts 2.
  for (QTextCursor hallado = documento->find(buscado, 0); !hallado.isNull(); hallado = documento->find(buscado, hallado)) {
    hallado.insertText(nuevo);
    ++cuantos;
  }
  edicion.endEditBlock();
  Avisa(cuantos == 0 ? QStringLiteral("No se encuentra «%1» en el texto de trabajo").arg(buscado)
        : cuantos == 1 ? QStringLiteral("Se ha reemplazado 1 vez")
                       : QStringLiteral("Se ha reemplazado %1 veces").arg(cuantos));
  return cuantos;
}

void EdicionVentana::Reemplazar() {
  QString buscado = buscado_, nuevo = nuevo_;
  bool todos = false;
  bool aceptado = false;
  if (PideReemplazo) {
    aceptado = PideReemplazo(buscado, nuevo, todos);
  } else {
    QDialog dialogo(&ventana_);
    dialogo.setWindowTitle(QStringLiteral("Reemplazar"));
    auto* formulario = new QFormLayout(&dialogo);
    auto* cajaBuscado = new QLineEdit(buscado, &dialogo);
    auto* cajaNuevo = new QLineEdit(nuevo, &dialogo);
    formulario->addRow(QStringLiteral("&Buscar:"), cajaBuscado);
    formulario->addRow(QStringLiteral("Reemplazar &por:"), cajaNuevo);
    auto* botones = new QDialogButtonBox(&dialogo);
    QPushButton* uno = botones->addButton(QStringLiteral("&Reemplazar"), QDialogButtonBox::AcceptRole);
    QPushButton* todo = botones->addButton(QStringLiteral("Reemplazar &todo"), QDialogButtonBox::AcceptRole);
    botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    uno->setDefault(true);
    connect(uno, &QPushButton::clicked, &dialogo, [&] { todos = false; });
    connect(todo, &QPushButton::clicked, &dialogo, [&] { todos = true; });
    connect(botones, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    formulario->addRow(botones);
    aceptado = dialogo.exec() == QDialog::Accepted;
    buscado = cajaBuscado->text();
    nuevo = cajaNuevo->text();
  }
  if (aceptado) Reemplaza(buscado, nuevo, todos);
}

}  // namespace dorvalis
