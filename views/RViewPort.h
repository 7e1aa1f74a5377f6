// A framed window on the drawing sheet: it shows part of the model at its
// own scale (model viewport) or a rendered 3D picture (3D viewport) and
// carries a title, a scale label and four frame lines. The base draws,
// stores, moves and copies what every kind has.
#pragma once

#include "core/GRect.h"
#include "core/RMeasObj.h"
#include "drawing/RLine.h"
#include "drawing/RRichText.h"
#include "drawing/RShowMode.h"
#include "dialogs/RPropPage.h"
#include "platform/afx/AfxString.h"

class CDC;
class CRDrawContext;
class CRSelAr;

class CRViewPort : public CRMeasObj
{
    DECLARE_SERIAL(CRViewPort)
public:
    // Location codes of the title and the scale label on the frame.
    enum { LOC_TOP_LEFT = 0, LOC_TOP_MIDDLE = 1, LOC_TOP_RIGHT = 2, LOC_BOTTOM_LEFT = 3, LOC_BOTTOM_MIDDLE = 4,
           LOC_BOTTOM_RIGHT = 5 };

    // Made by class name when a project is read: the defaults only.
    CRViewPort();
    CRViewPort(const CGRect& rcFrame, const CRShowMode* pShowMode);
    ~CRViewPort() override;
    CRViewPort(const CRViewPort&) = delete;
    CRViewPort& operator=(const CRViewPort&) = delete;

    void Serialize(CArchive& ar) override;
    void vRemove(CKapDoc* pDoc) override;
    void vAdd(CKapDoc* pDoc) override;
    void vBeginChange() override { m_bChanging = 1; }
    void vEndChange() override { m_bChanging = 0; }
    void vMove(double dx, double dy) override;
    void GetCentrePnt(CGPoint& ptResult) override;
    void vSetCentrePnt(const CGPoint& p) override;
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    JsonObject* GetProperties(CRSelAr* pSelection) override;
    void vSetProperties(JsonObject* pProperties) override;
    bool bHasSize() override;

    virtual CRShowMode* pGetShowMode() { return &m_showMode; }
    virtual bool bEditOptions() { return false; }
    // The properties of a viewport are its options.
    int bEditProperties(CRSelAr*) override { return bEditOptions() ? 1 : 0; }
    virtual void vResetView() {}
    virtual void vSetDefaults();
    // Printer device units become screen units on a preview device.
    virtual void vPrinterToScreen(CDC* pDC, RECT& rc);
    virtual void vReadDefaults();
    virtual void vWriteDefaults();
    virtual void vCopySettings(CRViewPort* pTarget);

    // The 3D kind shows no scale label.
    virtual bool bIs3D() const { return false; }
    // A new viewport of this kind on the frame and show mode; the kinds
    // make their own.

    void vSetScale(double dScale) { m_dScale = dScale; }
    double dGetScale() const { return m_dScale; }
    void vSetFrame(const CGRect& rcFrame);
    const CGRect& rcGetFrame() const { return m_rcFrame; }
    void vSetFrameLines();
    CGPoint GetLocationPnt(int nCode) const;
    void vUpdateScaleText();
    void vLock();
    void vUnlock();
    bool bIsLocked() const { return m_bLocked != 0; }
    bool bIsLockedPanel() const override { return m_bLocked != 0; }
    // The frame, title and scale label; the kinds call it after their content.
    void vDrawFrame(CDC* pDC, CRDrawContext* pContext, int nMode);
    // The options sheet of the model viewport: the show page and the options
    // page; true after OK.
    bool bRunOptionsSheet(bool bHideScale);

    CGRect m_rcFrame;
    double m_dScale = 50.0;
    int m_bChanging = 0;
    int m_nTitleLocation = LOC_TOP_MIDDLE;
    int m_nScaleLocation = LOC_TOP_MIDDLE;
    CString m_strTitleCopy;
    RichText m_title;
    RichText m_scaleLabel;
    CRLineAr m_aFrameLines;
    CRShowMode m_showMode;
    int m_bShowScale = 1;
    int m_bLinkScale = 1;
    BYTE m_bLocked = 0;

protected:
    void vDeleteFrameLines();
    // The frame lines' list is always four; anything else is a broken object.
    void vCheckFrameLines() const;
};

// The options page of a viewport's options sheet.
class CRViewPortOptions : public CRPropPage
{
public:
    enum { IDD = 2199 };
    CRViewPortOptions(CRViewPort* pViewPort, bool bHideScale);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_strTitle;
    int m_nTitleLocation;
    int m_bShowScale;
    int m_bLinkScale;
    int m_nScaleLocation;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void vUpdateScaleControls();
    afx_msg void OnTitlePosition(UINT nId);
    afx_msg void OnScaleSwitch();
    afx_msg void OnTitleProperties();
    afx_msg void OnScaleProperties();
    afx_msg void OnBorderLineType();
    DECLARE_MESSAGE_MAP()

    CRViewPort* m_pViewPort;
    bool m_bHideScale;
};

// Commands 2490 and 2491 for the selected viewports.
void vLockViewPorts(UINT nCommandId, CRSelAr* pSelection);
// Offered for a selection of viewports only: locking when none is locked,
// unlocking when all are.
bool bViewPortLockAvailable(UINT nCommandId, CRSelAr* pSelection);
