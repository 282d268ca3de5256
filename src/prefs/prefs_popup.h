#pragma once
// The preferences window's own popup menu: About, the two web pages, the theme choices and Close. Its
// theme items show the state the window's theme keeps.
#include <QMenu>

namespace veyra {

class PrefsTheme;

class PrefsPopupMenu : public QMenu {
    Q_OBJECT
public:
    PrefsPopupMenu(QWidget *parent, PrefsTheme &theme);
    // The theme items take the captions and check marks the theme gives them now.
    void mirrorTheme();

Q_SIGNALS:
    void aboutRequested();
    void closeRequested();

private:
    PrefsTheme &m_theme;
    QAction *m_light = nullptr;
    QAction *m_dark = nullptr;
    QAction *m_auto = nullptr;
};

}  // namespace veyra
