// The jobs that drive the truss design program over a project one step at a
// time: creating every truss it does not know yet (AutoNew), then designing
// them in the order load transfer demands (AutoNew+Design), or designing
// trusses after an automatic fit. One truss per trussmark is handed over,
// since all trusses of a mark share one design file.
#pragma once

#include "platform/afx/AfxString.h"
#include "truss/TrussAr.h"

class CKapDoc;
class CMainFrame;
class CRTruss;

// Every child frame of every open document draws itself afresh.
void vInvalidateChildFrames();
// Every truss of the project with that trussmark is created in the design
// program but not designed.
void vSetMarkUndesigned(CKapDoc* pDoc, const CString& strMark);
// Whether an automatic run takes the truss at all: shown in the active
// frame and of a member type the design program is sent.
bool bAutoNewTakes(CKapDoc* pDoc, CRTruss* pTruss);

class CRZolAutoNew
{
public:
    CRZolAutoNew() = default;
    CRZolAutoNew(CMainFrame* pFrame, bool bCreateOnly, bool bViewDrawing);
    // The plan view draws again once the job is gone.
    virtual ~CRZolAutoNew();
    CRZolAutoNew(const CRZolAutoNew&) = delete;
    CRZolAutoNew& operator=(const CRZolAutoNew&) = delete;

    // The next step; nCode is what the design program reported (0 for the
    // first step). False: nothing is left and the job ends.
    virtual bool bStep(CKapDoc* pDoc, int nCode);
    // The job's trusses collected; true when there is work.
    virtual bool bStart(CKapDoc* pDoc);
    virtual int nGetCount();
    // Takes out the trusses the job must not hand over.
    virtual void vFilterTrusses(CKapDoc* pDoc, CRTrussAr& aTrusses);

    // Every trussmark can name a design file.
    bool bMarksAreValidNames();
    // With two marks or more the user confirms; false when cancelled.
    bool bConfirm();
    void vSetCeilingLevels(CKapDoc* pDoc);
    // The truss is about to be deleted.
    void vForgetTruss(CRTruss* pTruss);
    // The design program reported the job done.
    void vOnDone();

    CRTrussAr m_aToDo;
    int m_nStartCount = 0;
    BYTE m_bAnswer = 0;
    // Waiting for the design program: set right after the job sent its own
    // step command; any command sent after it clears the flag.
    bool m_bOwnStepSent = false;
    BYTE m_bWholeProject = 0;
    BYTE m_bTookAll = 0;
    BYTE m_bCreateOnly = 1;
    CRTrussAr m_aJobTrusses;
    CMainFrame* m_pFrame = nullptr;

protected:
    void vCollectTrusses(CKapDoc* pDoc);
    // One representative per trussmark, in the order the marks first occur.
    void vPickOnePerMark(const CRTrussAr& aTrusses, CRTrussAr& aOut);
    // The same, leaving out representatives the design program knows.
    void vPickUncreatedPerMark(const CRTrussAr& aTrusses, CRTrussAr& aOut);
    // The infill members of the job's infill sections that do not exist yet.
    void vCollectInfillTrusses(CKapDoc* pDoc, CRTrussAr& aOut);
    CRTruss* pTakeFirst(bool (*pfnTest)(CKapDoc*, CRTruss*), CKapDoc* pDoc);
    // Ordinary members the design program can make on its own come first.
    CRTruss* pTakeNextCreatable(CKapDoc* pDoc);
    CRTruss* pTakeHipWithDormerMaster(CKapDoc* pDoc);
    CRTruss* pTakeHipWithoutMaster(CKapDoc* pDoc);
    int nTakeBatch(CRTrussAr& aBatch);
    CRTruss* pTakeLooseTimber10(CKapDoc* pDoc);
    CRTruss* pTakeWallPanel(CKapDoc* pDoc);
    void vCreateOne(CKapDoc* pDoc, CRTruss* pTruss);
    void vSendTrussCommand(CKapDoc* pDoc, CRTruss* pTruss, int nCode);
    bool bCreateBatch(CKapDoc* pDoc, CRTrussAr& aBatch);
    CString strPrepareBatch(CKapDoc* pDoc, CRTrussAr& aBatch);
    bool bSendToZol(CKapDoc* pDoc, int nCode, const CString& strPayload);
};

class CRZolAutoNewDesign : public CRZolAutoNew
{
public:
    CRZolAutoNewDesign(CMainFrame* pFrame, bool bCreateOnly, bool bViewDrawing);

    bool bStep(CKapDoc* pDoc, int nCode) override;
    bool bStart(CKapDoc* pDoc) override;
    int nGetCount() override;
    void vFilterTrusses(CKapDoc* pDoc, CRTrussAr& aTrusses) override;

    // Leaves the value alone once the pre-answer has been used (2).
    void vSetRemainderAnswer(int nValue);
    void vStartDesign(CKapDoc* pDoc, bool bAnswer);
    // The job's trusses the design request takes, chosen once the model is
    // up to date: those not designed yet when the job took every truss,
    // with those whose load transfer moved counted among them.
    void vGetTrussesToDesign(CKapDoc* pDoc, CObArray& aTrusses);

    BYTE m_bDesignStarted = 0;
    // 0 ask before designing what stayed undesigned; 1 design it once
    // without asking; 2 that pre-answer is used.
    int m_nRemainderAnswer = 0;

    // Asks per trussmark resting on a girder whose thickness or ply changed
    // whether to fit it again; false when the user cancelled.
    bool bOfferRefit(CKapDoc* pDoc, CRTrussAr& aRefit);

protected:
    bool bOfferRemainingDesign(CKapDoc* pDoc);
    bool bSendPendingDesigns(CKapDoc* pDoc);
};

class CRZolAutoFitDesign : public CRZolAutoNewDesign
{
public:
    explicit CRZolAutoFitDesign(CMainFrame* pFrame);

    // Acts only on the design program's report that the fit is done (110).
    bool bStep(CKapDoc* pDoc, int nCode) override;
    virtual bool bStartWith(CKapDoc* pDoc, const CRTrussAr& aTrusses);
};
