/*
 * Turns the command tables into Qt actions and menus for one main window: the constructor makes
 * one QAction per command row and an empty pop-up menu per pop-up row, Bind attaches a handler to
 * a command by name, Build creates the menu bar, its sub-menus and the window-wide hidden actions
 * once, and Apply enables and shows actions and menus from a TCommandState. Handlers are looked up
 * when an action fires, so binding may happen before or after Build, and Unbound lists rows still
 * without one. Callbacks registered with OnMenuShow run as a bar menu opens, and an event filter
 * on every bar menu takes over its Esc.
 */
#include "mainwindow/common/Commands.h"

#include "mainwindow/rules/CommandState.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <stdexcept>

namespace {
// The size is passed with the data, so the view needs no terminating null.
QString Text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
} // namespace

TCommands::TCommands(QMainWindow &window) : QObject(&window), window_(window) {
    for (const TCommandRow &row : CommandRows()) {
        auto *a = new QAction(Text(row.caption), &window_);
        a->setObjectName(Text(row.name));
        if (!row.shortcut.empty())
            a->setShortcut(QKeySequence::fromString(Text(row.shortcut), QKeySequence::PortableText));
        const std::string name(row.name);
        // The handler is found by name only when the action fires, so a row that is unbound or
        // bound to an empty function does nothing.
        connect(a, &QAction::triggered, this, [this, name] {
            const auto it = handlers_.find(name);
            if (it != handlers_.end() && it->second)
                it->second();
        });
        actions_.emplace(name, a);
    }
    for (const TMenuRow &m : PopUpRows()) {
        auto *menu = new QMenu(&window_);
        menu->setObjectName(Text(m.name));
        // Pop-up menus exist from construction and never go into the menu bar; Menu() returns them
        // before any bar menu.
        popUps_[m.menu] = menu;
    }
}

void TCommands::Bind(std::string_view name, TArea area, std::function<void()> handler) {
    const TCommandRow *row = FindCommand(name);
    // An unknown name or another area's command throws; binding the same name again replaces the
    // old handler.
    if (!row || row->area != area)
        throw std::logic_error("command " + std::string(name) + " is not this area's");
    handlers_[std::string(name)] = std::move(handler);
}

void TCommands::Build() {
    // Repeated calls do nothing, so the bar and sub-menus are made only once.
    if (built_)
        return;
    built_ = true;
    QMenuBar *bar = window_.menuBar();
    for (const TMenuRow &m : MenuRows()) {
        QMenu *menu = bar->addMenu(Text(m.caption));
        menu->setObjectName(Text(m.name));
        menus_[m.menu] = menu;
        // Runs every callback registered for this menu with OnMenuShow, each time it is about to
        // open.
        connect(menu, &QMenu::aboutToShow, this, [this, which = m.menu] {
            const auto [first, last] = onShow_.equal_range(which);
            for (auto it = first; it != last; ++it)
                it->second();
        });
        // Remembers the widget that held the keys before the menu opened (never the bar itself),
        // so the Esc handling can hand them back.
        connect(menu, &QMenu::aboutToShow, this, [this, bar] {
            if (QWidget *keys = QApplication::focusWidget(); keys && keys != bar)
                keysBefore_ = keys;
        });
        menu->installEventFilter(this);
    }
    for (const TCommandRow &row : CommandRows()) {
        QAction *a = actions_.at(std::string(row.name));
        bool separator = row.separatorBefore;
        // A sub-menu is created at the first row that belongs to it; that row's separator goes
        // before the sub-menu's entry in the parent instead of inside it.
        if (const TSubMenuRow *sub = FindSubMenu(row.menu); sub && !Menu(row.menu)) {
            // The sub-menu stands in its parent where its first row stands in the table.
            QMenu *parent = Menu(sub->parent);
            if (separator)
                parent->addSeparator();
            separator = false;
            QMenu *menu = parent->addMenu(Text(sub->caption));
            menu->setObjectName(Text(sub->name));
            menus_[sub->menu] = menu;
        }
        // Hidden rows, and rows whose menu does not exist, become window actions, so their
        // shortcuts still work anywhere in the window.
        QMenu *menu = row.menu == TMenu::Hidden ? nullptr : Menu(row.menu);
        if (!menu) {
            a->setShortcutContext(Qt::WindowShortcut);
            window_.addAction(a);
            continue;
        }
        if (separator)
            menu->addSeparator();
        menu->addAction(a);
    }
}

bool TCommands::eventFilter(QObject *watched, QEvent *event) {
    auto *menu = qobject_cast<QMenu *>(watched);
    if (!menu || event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
        return QObject::eventFilter(watched, event);
    // The menu's own Esc would leave the bar holding the keyboard (the next letter typed opens a
    // menu) and, after Alt and a letter, keep that menu from opening the next time. Closed here,
    // the keys go back where they were; the window's Esc (stop playing) never sees this one.
    menu->close();
    QMenuBar *bar = window_.menuBar();
    if (bar->hasFocus()) {
        // The bar gets an Esc of its own to leave its keyboard mode; if it still holds focus
        // afterwards, focus returns to the remembered widget.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier); // the bar's own Esc
        QCoreApplication::sendEvent(bar, &esc);
        if (bar->hasFocus() && keysBefore_)
            keysBefore_->setFocus(Qt::MenuBarFocusReason);
    }
    // The Esc is consumed either way.
    return true;
}

void TCommands::OnMenuShow(TMenu menu, std::function<void()> prepare) { onShow_.emplace(menu, std::move(prepare)); }

QAction *TCommands::Action(std::string_view name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

// Names come out in the command table's order.
std::vector<std::string> TCommands::Unbound() const {
    std::vector<std::string> names;
    for (const TCommandRow &row : CommandRows())
        if (const auto it = handlers_.find(row.name); it == handlers_.end() || !it->second)
            names.emplace_back(row.name);
    return names;
}

QMenu *TCommands::PopUp(TMenu menu) const {
    const auto it = popUps_.find(menu);
    return it == popUps_.end() ? nullptr : it->second;
}

QMenu *TCommands::Menu(TMenu menu) const {
    if (QMenu *popUp = PopUp(menu))
        return popUp;
    const auto it = menus_.find(menu);
    return it == menus_.end() ? nullptr : it->second;
}

void TCommands::Apply(const TCommandState &state) {
    for (const auto &[name, action] : actions_) {
        const TControlFlags f = state.Flags(name);
        action->setEnabled(f.enabled);
        // An empty `visible` leaves the visibility unchanged; only `enabled` is always applied.
        if (f.visible)
            action->setVisible(*f.visible);
    }
    for (const TMenuRow &m : MenuRows()) {
        QMenu *menu = Menu(m.menu);
        if (!menu)
            continue;
        const TControlFlags f = state.Flags(m.name);
        menu->menuAction()->setEnabled(f.enabled);
        if (f.visible) {
            menu->menuAction()->setVisible(*f.visible);
            // A hidden menu gives up its Alt key to the shown one of the same letter (the two Edit
            // menus): the bar takes the keys of hidden menus too.
            QString title = Text(m.caption);
            // A hidden menu titled "&Edit" becomes "Edit", so Alt+E reaches the shown Edit menu
            // alone.
            if (!*f.visible)
                title.remove(QLatin1Char('&'));
            // The title is set only when it changes.
            if (menu->title() != title)
                menu->setTitle(title);
        }
    }
}
