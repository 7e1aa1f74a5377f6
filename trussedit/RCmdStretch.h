// Lengthening or shortening the selected trusses, lines, braces and walls
// to a line given by a point and an angle.
#pragma once

#include "commands/RCommand.h"
#include "core/GPoint.h"

class CObArray;
class CRSelAr;
class CRTruss;

class CRCmdStretch : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdStretch)
public:
    // Owns the selection; the first step is posted.
    CRCmdStretch(UINT nID, UINT nPrevID, CRSelAr* pSelection);
    ~CRCmdStretch() override;

    void vOnEscape() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vDo() override;
    // Enter takes the typed angle.
    void vOnExecute() override { vDo(); }
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    bool bOfferObjectMenu(CRObject* pObject) override;
    bool bAllowUndo() override { return false; }

    // Whether the line crosses a selected object; the limit segment then
    // spans the crossings with half a timber width to spare at each end.
    bool bFindLimit();
    // Side 1 keeps what lies left of the line's direction, 0 the rest.
    void vApply(int nSide);
    // Whether the marks of the trusses stop telling equal trusses apart.
    bool bMarksNeedAsking(const CObArray& aTrusses);
    // Cancel at the question: false.
    bool bAskUniqueMarks(const CObArray& aTrusses, bool& bNewMarks);
    void vTrimTrusses(const CObArray& aTrusses, bool bNewMarks, int nSide);
    // A trimmed truss of a group that takes new marks.
    void vRemark(CRTruss* pTruss, bool bFirst, const CString& strNew, double& dFirstLength, bool bHadFile);
    // The plan distance from the truss's first placement point to the line.
    double dLengthToLine(CRTruss* pTruss) const;
    // The limit segment with the arrow pointing at the kept side.
    void vDrawLimit(CDC* pDC);
    void vShowLimit(bool bShow);

    CRSelAr* pSel = nullptr;
    CGPoint ptLine;
    UINT nPrevCmd = 0;
    CGLine limit;
    bool bLimitShown = false;

    // The angle of the last line, offered as the next one's.
    static double dLineAngle;
};
