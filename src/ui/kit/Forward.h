#pragma once

// The classes of the layers below the screens that a screen's header holds by pointer or reference, by name only
// (the engine's own are in engine/Forward.h); the source that uses one includes its header.

// The packet a request or a reply is written into.
class PacketData;
// The connection.
class QEVSocket;

// The figures.
class L2DCharacterizedModel;
class L2DModel;
class L2DRender;
class L2DTouch;
class T2DModel;

// The presentation services.
class EffectPos;
class ModelAnimController;
class SoundBox;
class VibrateEff;
