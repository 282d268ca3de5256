#pragma once
// The row of eight picture tabs over the preferences window's panels. Each tab is a frame with a
// picture, a pressed picture and a caption; a press shows the pressed picture and the release chooses
// the tab. The chosen tab is outlined and its panel shown; the row is one stop of the focus chain, at the
// chosen tab, where Left and Right, Home and End move along the row and Space and Enter choose.
#include <QList>
#include <QObject>
#include <QString>

#include "prefs/control_widgets.h"
#include "prefs/prefs_controls.h"

namespace veyra::prefs {

class TabStrip : public QObject {
    Q_OBJECT
public:
    TabStrip(QWidget &window, const ControlWidgets &controls);

    // Shows the tab as chosen: its normal picture, its outline and its panel, and no other panel.
    void show(const Tab &tab);
    // No tab outlined and no panel shown.
    void clear();
    // The tab whose frame is the row's stop in the focus chain.
    void setTabStop(Ctl tabFrame);
    // The name of the tab whose panel shows; empty when none does.
    QString shownTab() const;
    // The tab next to the shown one (step 1) or before it (-1), round the row; the focus follows into the
    // row when it was there or when its control went with the old panel.
    void chooseNeighbour(int step);

Q_SIGNALS:
    // The user chose a tab by its picture or by a key: name is a value of lastSelectedTab.
    void tabChosen(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The widgets of one tab, known from the start without asking the window, which may be part
    // destroyed when its last events reach them.
    struct TabWidgets {
        const Tab *tab;
        QWidget *frame, *picture, *pictureDown, *panel;
        QList<QWidget *> captions;
    };
    bool frameEvent(qsizetype index, QEvent *event);

    QWidget &m_window;
    QList<TabWidgets> m_tabs;  // in the tabs' order
};

}  // namespace veyra::prefs
