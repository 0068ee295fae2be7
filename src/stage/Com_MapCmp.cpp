/*
 * Registers the footprint's width and height as the component's engine fields.
 */
#include "stage/Com_MapCmp.h"

#include "engine/core/Fields.h"

ENGINE_FIELDS(Com_MapCmp, mWidth, mHeight)
