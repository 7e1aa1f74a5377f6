// The process-wide switch that lets the plan views draw. An automation run
// of the truss design program may switch it off for its run, so that the
// plan is not redrawn after every truss it designs.
#pragma once

// Sets the switch and returns its previous setting; it starts on.
bool bSetViewDrawing(bool bOn);
bool bIsViewDrawing();
