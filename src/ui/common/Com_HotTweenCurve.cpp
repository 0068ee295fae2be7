/*
 * Registers the curve array as a field that layouts can fill.
 */
#include "ui/common/Com_HotTweenCurve.h"

#include "engine/core/Fields.h"

ENGINE_FIELDS(Com_HotTweenCurve, mTweenEaseCurveAy)
