/*
 * Maps the marker's x linearly onto the fill: with halfLength 200, x -100 gives (-100 + 200) / 400
 * = 0.25.
 */
#include "gameplay/ProgressFill.h"

#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace um {

void ProgressFill::lateUpdate() {
  if (!marker || !fill || halfLength <= 0) return;
  fill->setFillAmount((marker->anchoredPosition.x + halfLength) / (2 * halfLength));
}

}  // namespace um
