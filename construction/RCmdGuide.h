// Command 32836 "Roof wizard": the project's roof settings, the roof and
// truss preferences, a wall macro, a roof surface macro and the truss macros
// of its roof elements as pages one after the other; then an insertion
// point, an angle and a reference height in the plan, from which the walls,
// roof planes and trusses are built in one go.
#pragma once

#include "commands/RCommand.h"
#include "core/GPoint.h"
#include "platform/afx/AfxColl.h"

class CKapDoc;
class CRPlaneMacroBas;
class CRTrussMacroBas;
class CRWallMacroBas;

class CRCmdGuide : public CRCommand
{
public:
    explicit CRCmdGuide(UINT nID = 32836);
    ~CRCmdGuide() override;
    CRCmdGuide(const CRCmdGuide&) = delete;
    CRCmdGuide& operator=(const CRCmdGuide&) = delete;

    void vDo() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vOnMouseMove(UINT nKeyFlags, CPoint pt) override;
    void vOnEscape() override;
    // Enter: the current step is read again.
    void vOnExecute() override { vDo(); }
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    CString csGetPosText(const CGPoint& pt, bool bSnapped) override;

    // The pages counted in the page indicators and the decking page's place.
    virtual int nGetPageCount() const { return 3; }
    virtual int nGetDeckingPage() const { return 3; }

    // The decking page; true when the user went on.
    bool bRunDeckingStep();
    void vPlaceMacros();
    void vGenerateTrusses();
    // Every truss macro fits the project's other trusses to its own, then
    // every one trims and marks them again.
    void vRefitTrusses();
    void vFinish();

    CRWallMacroBas* pGetWallMacro() const { return m_pWallMacro; }

protected:
    // A command built on the wizard's pages that starts its own first step.
    struct CROwnFirstStep
    {
    };
    CRCmdGuide(UINT nID, CROwnFirstStep);

    CObArray m_aTrussMacros;
    // The truss-macro page each macro of the list was chosen on, so that
    // Escape can show that page again.
    CWordArray m_aTrussMacroPages;
    CGPoint m_InsertPnt;
    CGPoint m_PreviewPnt;
    CGPoint m_SavedLastPnt;
    CRWallMacroBas* m_pWallMacro = nullptr;
    CRPlaneMacroBas* m_pPlaneMacro = nullptr;
    short m_nPlanePage = 0;
    double m_dAngle = 0.0;
    BOOL m_bInfoWasVisible = TRUE;
    BYTE m_bDeckingPage = 0;
    bool m_bOutlineShown = false;

private:
    void vRunRoofSettings();
    void vRunTrussPreferences();
    void vRunWallMacro();
    void vRunPlaneMacro();
    void vRunTrussMacros();
    void vAskInsertPoint();
    void vAskAngle();
    void vAskReference();
    void vTakeReference();
    void vApplyHeight();
    // Runs one truss macro page; the macro chosen (or none) joins the list.
    // An empty offer counts as Next without a macro.
    int nRunTrussMacroPage(int nMode, int nPage, int nPages, int nKind);
    void vDeleteLastTrussMacro();
    void vDeleteTrussMacros();
    // Shows or takes away the wall macro's outline at the preview point.
    void vDrawOutline(bool bShow);
    // The outline drawn over a freshly painted plan.
    void vPaintOutline();
    bool bMacroHasFloorAreas();
    void vHandFloorAreas(bool bForTrussMacros);
    void vEnd();
};
