/*
 * Shows a modal Qt message box for a message kind and turns the user's answer into the program's
 * own result codes. Show takes the icon from IconOf and, when no caption is given, the title from
 * DefaultMessageCaption. The text passes through NormaliseLineBreaks and then BreakPathsAtSlashes.
 * The kButtons table turns the requested flags into Qt standard buttons, and the same table turns
 * the pressed Qt button back into a result.
 */
#include "platform/qt/MessageBoxes.h"

#include <QMessageBox>

namespace platform {

// Plain, and any value the switch does not list, falls out of it to the general caption at the
// end.
QString DefaultMessageCaption(TMessageKind kind) {
    switch (kind) {
    case TMessageKind::Information:
        return QStringLiteral("Information");
    case TMessageKind::Warning:
        return QStringLiteral("Warning");
    case TMessageKind::Error:
        return QStringLiteral("Error");
    case TMessageKind::Question:
        return QStringLiteral("Confirm");
    case TMessageKind::Plain:
        break;
    }
    return QStringLiteral("Tarrowind");
}

// The order matters: CRLF pairs are collapsed first, so the lone-CR pass that follows cannot turn
// one "\r\n" into two line breaks.
QString NormaliseLineBreaks(const QString &text) {
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

namespace {

// A long path may break only after a "/" (a zero-width space there), never inside a name.
QString BreakPathsAtSlashes(const QString &text) {
    QString out;
    // Each slash adds exactly one character, so this reserves the result's exact size.
    out.reserve(text.size() + text.count(QLatin1Char('/')));
    for (const QChar ch : text) {
        out += ch;
        if (ch == QLatin1Char('/'))
            out += QChar(0x200B);
    }
    return out;
}

// One row of a two-way translation: the flag a caller passes, the Qt button shown for it, and the
// value Show returns when that button is pressed.
struct ButtonMap {
    MessageButton ours;
    QMessageBox::StandardButton qt;
    int result;
};

// clang-format off
constexpr ButtonMap kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},       {mbNo, QMessageBox::No, mrNo},
    {mbOk, QMessageBox::Ok, mrOk},          {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort}, {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
};
// clang-format on

QMessageBox::Icon IconOf(TMessageKind kind) {
    switch (kind) {
    case TMessageKind::Information:
        return QMessageBox::Information;
    case TMessageKind::Warning:
        return QMessageBox::Warning;
    case TMessageKind::Error:
        return QMessageBox::Critical;
    case TMessageKind::Question:
        return QMessageBox::Question;
    case TMessageKind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

int QtMessageBoxes::Show(TMessageKind kind, const QString &text, MessageButtons buttons, const QString &caption) {
    // With no flags at all, the user still gets an OK button to answer with.
    if (buttons == 0)
        buttons = mbOk;
    QMessageBox box(IconOf(kind), caption.isEmpty() ? DefaultMessageCaption(kind) : caption,
                    BreakPathsAtSlashes(NormaliseLineBreaks(text)), QMessageBox::NoButton, parent_);
    // Messages quote what the user wrote (a search phrase, a line, a file name): never markup.
    box.setTextFormat(Qt::PlainText);
    // Each flag set in `buttons` adds its Qt button; flags that have no row in kButtons are
    // dropped.
    QMessageBox::StandardButtons qtButtons;
    for (const auto &b : kButtons)
        if (buttons & b.ours)
            qtButtons |= b.qt;
    box.setStandardButtons(qtButtons);
    // exec blocks until the box closes and returns the pressed standard button's value, which the
    // loop below matches against kButtons.
    const int pressed = box.exec();
    for (const auto &b : kButtons)
        if (pressed == b.qt)
            return b.result;
    // Closed without a button (Esc on a box without Cancel): the safest answer offered.
    if (buttons & mbCancel)
        return mrCancel;
    if (buttons & mbNo)
        return mrNo;
    return mrOk;
}

} // namespace platform
