#pragma once

namespace engine::render {

// Whether producers and readers of draw items go by their revisions (on by default): an item handed over unchanged
// is then neither filled, read nor drawn into a texture again. Off, every item is made and read afresh each
// frame, as a frame without revisions would be. Both ways give the same pixels; the switch is there to compare
// their cost.
void useItemRevisions(bool on);
bool itemRevisionsUsed();

}  // namespace engine::render
