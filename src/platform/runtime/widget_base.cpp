/*
 * Links a widget to its form: refreshes are counted even with no form, and are forwarded, like
 * tooltips, only when one is set.
 */
#include "platform/runtime/widget_base.h"

#include "platform/runtime/paint_context.h"
#include "platform/runtime/widget_form.h"

namespace veyra::rt {

WidgetBase::WidgetBase() = default;

WidgetForm *WidgetBase::form() const {
    return m_form;
}

void WidgetBase::refresh() {
    ++m_refreshRequests;
    if (m_form) m_form->requestPaint(this);
}

void WidgetBase::setToolTip(const QString &text) {
    m_toolTip = text;
    if (m_form) m_form->setToolTip(text);
}

void WidgetBase::selectFontFace(PaintContext &paint) const {
    // An empty name falls back to Sans Serif, and a size of zero or less falls back to 8 points.
    QFont font(m_fontName.isEmpty() ? QStringLiteral("Sans Serif") : m_fontName);
    font.setPointSizeF(m_fontSize > 0 ? m_fontSize : 8.0);
    font.setBold(m_fontBold);
    paint.selectFont(font, m_foreColour);
}

}  // namespace veyra::rt
