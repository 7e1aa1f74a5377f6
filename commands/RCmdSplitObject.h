// Cutting objects in two: every object through a clicked point is split
// there, or, switched with the calculator button, every object a line of
// two points crosses is split at the crossing.
#pragma once

#include "commands/RCommand.h"

class CGPointArray;
class CObArray;

class CRCmdSplitObject : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdSplitObject)
public:
    enum { STEP_POINT = 0, STEP_LINE = 10 };
    explicit CRCmdSplitObject(UINT nID);

    void vDo() override;
    void vOnEscape() override;
    void vOnCalculator() override;
    void vTerminate() override;
    // Escape must reach the command: it ends it or takes the line back.
    bool bInUse(UINT nID) override;

    void vSplitAtPoint(const CGPoint& p);
    void vSplitAlongLine(const CGPoint& a, const CGPoint& b);
    // With candidates of several kinds the user picks one (or all) from the
    // type menu; closing it drops every candidate. The points, when given,
    // follow their candidates.
    void vChooseKind(CObArray& aCandidates, CGPointArray* pPoints);

    CGPoint ptLineStart;
    BYTE bPlanesSwitchedOn = 0;

protected:
    void vAskPoint(UINT nPromptId);
    void vMarkTick(CRObject* pObject, const CGPoint& p);
    void vMarkCircle(const CGPoint& p);
    void vFinish(bool bTrussesSplit);
    static void vTakeTrusses(CObArray& aCandidates, CGPointArray* pPoints, CObArray& aTrusses);
};
