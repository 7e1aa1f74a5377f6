// The walk over trusses that lie on each other: each pair is shown and the
// user moves the first truss away, deletes it, or stops. While the walk
// runs the project's overlap check is off, so its own edits do not start
// another walk.
#pragma once

#include "commands/RCommand.h"

#include <utility>
#include <vector>

class CRTruss;

class CRCmdResolveOverlap : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdResolveOverlap)
public:
    // The answer that holds for every remaining pair.
    enum { ANSWER_ASK = 0, ANSWER_MOVE = 1, ANSWER_DELETE = 2 };
    using CRTrussPairs = std::vector<std::pair<CRTruss*, CRTruss*>>;

    // Without bPosted the walk is started at once by a posted step.
    CRCmdResolveOverlap(const CRTrussPairs& aPairs, BOOL bPosted, int nRememberedAnswer);

    void vDo() override;

    CRTrussPairs aPairs;
    int nAnswer = ANSWER_ASK;
};
