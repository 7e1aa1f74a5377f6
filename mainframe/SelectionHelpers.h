// Helpers of the main frame's commands on the selection.
#pragma once

class CObArray;

// The model-update stages a set of objects needs after it was deleted or
// moved, as bit flags into nStages; false when none of them needs any.
bool nGetDeleteStages(const CObArray* pObjects, int& nStages);
// Takes out every object that the main frame's chosen type does not pass.
void vFilterByChosenType(CObArray& aObjects);
