#pragma once
// The face and size of the shared tooltip widget, taken in when asked but looked up only when a
// tooltip is about to show. Looking a face up makes Qt read every installed font into its font
// database, which on a desktop with a few thousand faces costs more than the rest of a start-up;
// until something shows text, nothing needs it.
#include <QCoreApplication>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace veyra::rt {

class DeferredToolTipFont : public QObject {
public:
    // Gives the family the font system really draws with for a face; called only when it is needed.
    using FamilyLookup = std::function<QString()>;

    DeferredToolTipFont() = default;
    ~DeferredToolTipFont() override;

    // Replaces any earlier request that has not been applied yet. An empty family from the lookup
    // leaves the face alone; a size of 0 or less leaves the size alone.
    void request(FamilyLookup family, double points);
    // The tooltip font with the last request applied.
    QFont font();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();
    void watchApplication(bool on);

    FamilyLookup m_family;
    double m_points = 0;
    QPointer<QCoreApplication> m_watched;  // the application whose events are watched, while a request waits
};

}  // namespace veyra::rt
