// Rotating and scaling the selection about a point the user gives; scaling
// by a factor or by the ratio of a typed distance to a measured one.
#pragma once

#include "commands/RCommand.h"
#include "dialogs/GDlgHelp.h"
#include "platform/afx/AfxColl.h"

class CRInpNum;
class CRSelAr;

class CRCmdRotate : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdRotate)
public:
    // Owns the selection copy.
    CRCmdRotate(UINT nID, UINT nPrevID, CRSelAr* pSelection);
    ~CRCmdRotate() override;

    void vDo() override;
    void vOnExecute() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    bool bOfferObjectMenu(CRObject* pObject) override;
    bool bAllowUndo() override;

    CRSelAr* pSel = nullptr;
    CGPoint ptCentre;
    UINT nPrevCmd = 0;

    // The angle of the last rotation, in degrees, for the next one.
    static double dLastAngle;
};

class CRCmdScaleObject : public CRCommand
{
    DECLARE_DYNAMIC(CRCmdScaleObject)
public:
    // Takes the selection's objects, not the selection.
    CRCmdScaleObject(UINT nID, CRSelAr* pSelection);

    void vDo() override;
    void vDraw(CDC* pDC, CRDrawContext* pContext) override;
    bool bInUse(UINT nID) override;

    CObArray aObjs;

    // The factor of the last scaling, for the next one.
    static double dLastFactor;

protected:
    // Undo step, then every object scaled about the origin.
    void vScale(const CGPoint& ptOrigin, double dFactor);
};

class CRCmdScaleObjectFromDist : public CRCmdScaleObject
{
    DECLARE_DYNAMIC(CRCmdScaleObjectFromDist)
public:
    CRCmdScaleObjectFromDist(UINT nID, CRSelAr* pSelection);

    void vDo() override;
    void vOnExecute() override;
    void vTerminate() override;

    CGPoint ptOrigin;
    CGPoint ptMeasStart;
    CGPoint ptMeasEnd;
    BOOL bButtonDown = 0;
    double dTarget = 0.0;
    double dMeasured = 0.0;

protected:
    // A circle with a cross, in XOR, where the measurement starts or ends.
    void vDrawMeasureMark(const CGPoint& pt);
};

// The scale factor and the scale it gives, each kept the other's reciprocal.
class CRScaleCmdDlg : public CRDialog
{
public:
    enum { IDD = 613, IDC_FACTOR = 1180, IDC_SCALE = 1145 };

    CRScaleCmdDlg(const CString& strTitle, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnChangeFactor();
    afx_msg void OnChangeScale();

    CString m_strTitle;

    // A factor as the two fields show it: at most four decimals.
    static CString strFormat(double dValue);

protected:
    void vRecompute(int nSource, int nTarget);
    DECLARE_MESSAGE_MAP()
};

// The number of a number step completed by Enter: the default for an empty
// entry, its negation for "-", else the typed number; false for text that
// is no number.
bool bReadTypedNumber(CRInpNum* pStep, double& dValue);
