// The wall macro command: the user picks one of the parametric wall shapes
// and its dimensions in the wall macro dialog, clicks where it goes and
// gives its direction; the shape follows the mouse as an outline until the
// walls are built.
#pragma once

#include "commands/RCommand.h"
#include "core/GPoint.h"

#include <memory>

class CRWallMacroBas;

class CRCmdMacro : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdMacro)
public:
    explicit CRCmdMacro(UINT nID = 32790);
    ~CRCmdMacro() override;

    void vDo() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vOnMouseMove(UINT nKeyFlags, CPoint pt) override;
    void vOnEscape() override;
    // Enter on the angle step takes the typed angle (or the default).
    void vOnExecute() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    CString csGetPosText(const CGPoint& pt, bool bSnapped) override;

    // The outline of the chosen shape in XOR at the point it stands on now.
    void vDrawMacro(CDC* pDC);
    // The wall macro dialog; Cancel ends the command.
    void vOnProperties();

    CRWallMacroBas* pGetMacro() const { return m_pMacro.get(); }

    CGPoint m_ptInsert;
    CGPoint m_ptCursor;
    CGPoint m_ptSavedLast;
    std::unique_ptr<CRWallMacroBas> m_pMacro;
    double m_dAngle = 0.0;

private:
    void vErasePreview() { vDrawPreview(); }
    void vDrawPreview();
    void vAskInsertionPoint();
};
