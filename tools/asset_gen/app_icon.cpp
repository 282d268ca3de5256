#include "app_icon.h"

namespace veyra::assets {

QList<int> appIconSizes() {
    return {16, 22, 24, 32, 48, 64, 128, 256};
}

QImage renderAppIcon(const QImage &planet, int size) {
    // Averaged premultiplied, so the transparent black around the disc does not darken its rim.
    const QImage premultiplied = planet.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return premultiplied.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

}  // namespace veyra::assets
