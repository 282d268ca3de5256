/*
 * Raises the ProgramError numbered errors::kObjectNotSet for a missing widget object.
 */
#include "widget/widget_objects.h"

#include "core/error_report.h"

namespace veyra {

void throwObjectNotSet() {
    throw ProgramError(errors::kObjectNotSet,
                       QStringLiteral("Object variable or With block variable not set"));
}

}  // namespace veyra
