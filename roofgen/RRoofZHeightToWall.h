// The roof height calculator at a wall (dialog 630): from the pitch, rafter
// depth, overhang and an offset it keeps one of five heights and lengths
// fixed and derives the other four; on OK the roof surface takes the
// overhang, the pitch and the eaves height.
#pragma once

#include "core/GPoint.h"
#include "dialogs/GDlgHelp.h"
#include "dialogs/GPicture.h"
#include "platform/afx/AfxObject.h"
#include "views/ParsedEdit.h"

class CRRoofSurface;
class CRWall;

// Holds five inputs and five results that depend on each other through the pitch. Setters with
// bRecalc change an input and, if asked, recalculate from the locked result; setters with bLock
// change a result, derive the others at once and, if asked, make it the locked one.
class CRRoofZHeightCalculator : public CObject
{
public:
    enum { LOCK_WALL_PLATE = 0, LOCK_OFFSET_HEIGHT = 1, LOCK_CANTILEVER = 2, LOCK_SOP_OVERHANG = 3, LOCK_END_HEIGHT = 4 };
    // Relative heights are measured from the wall height, absolute ones from zero.
    enum { MODE_RELATIVE = 0, MODE_ABSOLUTE = 1 };

    virtual double dGetCosPitch() const;
    // On false dTan is left unset, whereas bGetCosPitch writes dCos in both cases.
    virtual bool bGetTanPitch(double& dTan) const;
    virtual bool bGetCosPitch(double& dCos) const;
    // False, with the error flag set, when the pitch gives no tangent or one
    // too small to divide by.
    virtual bool bTanUsable();
    // The input and result setters clear the flag on entry, so it describes the latest calculation
    // and not an earlier one.
    virtual void vClearError() { m_bError = 0; }
    virtual bool bSetError()
    {
        m_bError = 1;
        return true;
    }
    virtual bool bHasError() const { return m_bError != 0; }
    virtual void vSetLockIndex(int nIndex, bool bRecalc);
    virtual void vSetMode(int nMode, bool bRecalc);
    virtual void vSetPitch(double d, bool bRecalc);
    virtual void vSetRafterDepth(double d, bool bRecalc);
    virtual void vSetWallHeight(double d, bool bRecalc);
    virtual void vSetOverhang(double d, bool bRecalc);
    virtual void vSetOffset(double d, bool bRecalc);
    virtual void vSetSopOverhang(double d, bool bLock);
    virtual void vSetCantilever(double d, bool bLock);
    virtual void vSetWallPlateHeight(double d, bool bLock);
    virtual void vSetOffsetHeight(double d, bool bLock);
    virtual void vSetEndHeight(double d, bool bLock);
    virtual int nGetLockIndex() const { return m_nLock; }
    virtual int nGetMode() const { return m_nMode; }
    virtual double dGetPitch() const { return m_dA; }
    virtual double dGetRafterDepth() const { return m_dB; }
    virtual double dGetWallHeight() const { return m_dC; }
    virtual double dGetOverhang() const { return m_dD; }
    virtual double dGetOffset() const { return m_dE; }
    virtual double dGetVerticalDepth() const { return m_dBv; }
    virtual double dGetWallPlateHeight() const { return m_dG; }
    virtual double dGetCantilever() const { return m_dH; }
    virtual double dGetSopOverhang() const { return m_dF; }
    virtual double dGetEndHeight() const { return m_dJ; }
    virtual double dGetOffsetHeight() const { return m_dK; }
    // Gives the same height in both modes: a relative -20 at a wall of 220 and an absolute 200
    // both return 200.
    virtual double dGetAbsEndHeight() const { return m_nMode == MODE_ABSOLUTE ? m_dJ : m_dJ + m_dC; }
    // The top of the wall as seen in the current mode, which lets the cantilever formulas work
    // unchanged in both.
    virtual double dGetHeightBase() const { return m_nMode == MODE_ABSOLUTE ? m_dC : 0.0; }
    // Equals the end height as long as m_dRefHeight keeps its initial 0.
    virtual double dGetEndHeightAboveRef() const { return m_dJ - m_dRefHeight; }
    virtual void vRecalc();
    virtual bool bRecalcIf(bool bRecalc);

    int m_nLock = LOCK_END_HEIGHT;
    int m_nMode = MODE_RELATIVE;
    // The inputs in order: pitch in degrees, rafter depth, wall height, overhang and offset.
    double m_dA = 0.0, m_dB = 0.0, m_dC = 0.0, m_dD = 0.0, m_dE = 0.0;
    // The results in order: wall plate height, cantilever, the overhang less the cantilever, end
    // height and offset height. Writing one directly leaves the others out of step until vRecalc
    // runs.
    double m_dG = 0.0, m_dH = 0.0, m_dF = 0.0, m_dJ = 0.0, m_dK = 0.0;
    // Rafter depth divided by the cosine of the pitch; it must be renewed when either changes.
    double m_dBv = 0.0;
    double m_dRefHeight = 0.0;
    BYTE m_bError = 0;

private:
    double dReducedPitch() const;
};

// A calculator bound to a roof surface and the wall under its eaves.
class CRRoofZHeightToWallMgr : public CObject
{
public:
    // Does nothing unless a surface, a wall and an active project are present; vSetup stores the
    // first two before calling it.
    virtual void vInit();
    virtual void vSetup(CRRoofSurface* pSurface, CRWall* pWall, const CGPoint& ptPicked);
    virtual void vRecalc() { m_calc.vRecalc(); }
    // False when the user cancels the question about the project's rafter
    // depth; nothing is changed then.
    virtual bool bApply();

    int nGetLockIndex() const { return m_calc.nGetLockIndex(); }
    int nGetMode() const { return m_calc.nGetMode(); }
    double dGetPitch() const { return m_calc.dGetPitch(); }
    double dGetRafterDepth() const { return m_calc.dGetRafterDepth(); }
    double dGetWallHeight() const { return m_calc.dGetWallHeight(); }
    double dGetOverhang() const { return m_calc.dGetOverhang(); }
    double dGetOffset() const { return m_calc.dGetOffset(); }
    double dGetVerticalDepth() const { return m_calc.dGetVerticalDepth(); }
    double dGetWallPlateHeight() const { return m_calc.dGetWallPlateHeight(); }
    double dGetCantilever() const { return m_calc.dGetCantilever(); }
    double dGetSopOverhang() const { return m_calc.dGetSopOverhang(); }
    double dGetEndHeight() const { return m_calc.dGetEndHeight(); }
    double dGetOffsetHeight() const { return m_calc.dGetOffsetHeight(); }
    double dGetAbsEndHeight() const { return m_calc.dGetAbsEndHeight(); }
    double dGetHeightBase() const { return m_calc.dGetHeightBase(); }
    double dGetEndHeightAboveRef() const { return m_calc.dGetEndHeightAboveRef(); }
    // The manager's setters recalculate at once, so its getters can be read straight after.
    // Loading several inputs in a row goes to m_calc with false instead.
    void vSetLockIndex(int n) { m_calc.vSetLockIndex(n, true); }
    void vSetMode(int n) { m_calc.vSetMode(n, true); }
    void vSetPitch(double d) { m_calc.vSetPitch(d, true); }
    void vSetRafterDepth(double d) { m_calc.vSetRafterDepth(d, true); }
    void vSetWallHeight(double d) { m_calc.vSetWallHeight(d, true); }
    void vSetOverhang(double d) { m_calc.vSetOverhang(d, true); }
    void vSetOffset(double d) { m_calc.vSetOffset(d, true); }
    // This setter and the four below pass true as bLock: editing a result also makes it the one
    // that is held fixed.
    void vSetSopOverhang(double d) { m_calc.vSetSopOverhang(d, true); }
    void vSetCantilever(double d) { m_calc.vSetCantilever(d, true); }
    void vSetWallPlateHeight(double d) { m_calc.vSetWallPlateHeight(d, true); }
    void vSetOffsetHeight(double d) { m_calc.vSetOffsetHeight(d, true); }
    void vSetEndHeight(double d) { m_calc.vSetEndHeight(d, true); }

    // The manager does not delete the surface or the wall; both have to stay alive until bApply
    // has run.
    CRRoofSurface* m_pSurface = nullptr;
    CRWall* m_pWall = nullptr;
    // The point from which vInit measures the offset to the wall's side line.
    CGPoint m_ptPicked;
    CRRoofZHeightCalculator m_calc;
};

// Runs the manager behind the controls. The calculator changes with each edit, but the surface is
// written only through OK or Match, so closing the dialog otherwise leaves it as it was.
class CRRoofZHeightToWallDlg : public CRDialog
{
public:
    enum { IDD = 630, IDC_MATCH = 1248 };
    CRRoofZHeightToWallDlg(CRRoofSurface* pSurface, CRWall* pWall, const CGPoint& ptPicked, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    bool bMatched() const { return m_bMatched; }
    bool bMatchPitch() const { return m_bMatchPitch; }
    bool bMatchEndHeight() const { return m_bMatchEndHeight; }

    // The lock and the mode of the last accepted use, for the next one.
    static int s_nLastLock;
    // Shared by all instances: the constructor reads both statics, and vStoreAndApply writes them
    // just before the dialog closes.
    static int s_nLastMode;

    // In the order of aZwEditIds, which OnInitDialog uses to attach them.
    CParsedEdit m_aEdits[10];
    CGPicture m_picture;
    CRRoofZHeightToWallMgr m_mgr;
    // Tells the caller that Match and not OK closed the dialog; the two flags below then say which
    // values were ticked.
    bool m_bMatched = false;
    bool m_bMatchPitch = true;
    bool m_bMatchEndHeight = true;
    // A counter and not a flag, so a nested refresh would not end the protection too early.
    int m_nUpdating = 0;
    bool m_bInitialised = false;

protected:
    void vShowValues();
    // The common end of OK and Match; bMatch selects the dialog's result code.
    void vStoreAndApply(bool bMatch);
    afx_msg void OnChangeEdit(UINT nId);
    afx_msg void OnLock(UINT nId);
    afx_msg void OnMode();
    afx_msg void OnMatchCheck();
    afx_msg void OnMatch();
    DECLARE_MESSAGE_MAP()
};
