// "Draw load line": a polyline whose segments become hoist load lines with
// one new mark, followed by the offer of noggins under the lines that cross
// no truss. The command repeats until Escape at a first point.
#pragma once

#include "commands/RCommand.h"
#include "core/GPointArray.h"

class CKapDoc;
class CRHoistLoadLine;

class CRCmdHoistLoad : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdHoistLoad)
public:
    explicit CRCmdHoistLoad(UINT nId);

    void vDo() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vOnEscape() override;
    void vOnExecute() override { vDo(); }
    void vOnStepBack() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;

    // Shared by every run of the command; on at start.
    static BOOL s_bShowProps;

    CGPoint m_ptSavedLast;
    CGPoint m_ptFirst;
    CGPointArray m_aPolyline;

private:
    void vCreateLoadLines();
    void vOfferNoggins(CKapDoc* pDoc, const CArray<CRHoistLoadLine*, CRHoistLoadLine*>& aLines);
    // The polyline leaves the view and the snap buffer.
    void vErasePolyline();
    void vRemoveSegments();
    // Back to the first point of a new polyline.
    void vRestartPolyline();
};
