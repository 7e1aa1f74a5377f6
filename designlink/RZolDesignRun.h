// A design request to the truss design program: which trusses it designs,
// in which order, and which it only analyses first for the loads they pass
// on. One run is made per request and kept by the document.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

#include <memory>

class CGOpenProfiles;
class CKapDoc;
class CMainFrame;
class CObArray;
class CRZolAutoNewDesign;
class CStringArray;
class CZolDesignBatch;
class CZolDesignCommand;

class CRZolDesignRun
{
public:
    CRZolDesignRun(CMainFrame* pFrame, bool bAnswer, bool bCreateOnly, CKapDoc* pDoc);
    ~CRZolDesignRun();
    CRZolDesignRun(const CRZolDesignRun&) = delete;
    CRZolDesignRun& operator=(const CRZolDesignRun&) = delete;

    // Unless only one name is designed, the user confirms over the trusses;
    // false when cancelled.
    bool bAskDesign(const CStringArray& aOrder, const CObArray& aTrusses);
    // Whether the order names every design file of the project's trusses
    // that have one; the count of those names is kept for the progress.
    bool bCoversProject(const CStringArray& aOrder, const CObArray& aProjectTrusses);
    // The design files of every named truss written, one per trussmark (the
    // last name of a mark wins).
    void vPrepareDesignFiles(const CStringArray& aAnalysis, const CStringArray& aOrder);
    // The request of a design program that designs in several threads: the
    // batches of independent trusses, encoded.
    CString strBuildRequest(const CStringArray& aOrder, const CStringArray& aAnalysis);
    void vSendRequest(const CString& strText);

    CMainFrame* m_pFrame = nullptr;
    BYTE m_bAnswer = 0;
    BYTE m_bCreateOnly = 0;
    CKapDoc* m_pDoc = nullptr;
    std::unique_ptr<CZolDesignBatch> m_pBatch;
};

// The number of design names the last covering check counted.
short nGetDesignNameCount();
// The design names joined by "|", after the analysed names joined by "?"
// and one "?".
CString strBuildPlainRequest(const CStringArray& aOrder, const CStringArray& aAnalysis);
// The progress window of a design run over the frame, for nPos trusses. It
// stays while the run waits for the design program: its Stop button is how
// the designer ends a run that nothing carries on.
void vOpenDesignProgress(CMainFrame* pFrame, int nPos);
// The entries of one batch: the analysed names first, then the designed
// ones; a batch of one entry, or of two that differ, carries no
// independent flag. False when the batch holds nothing.
bool bBuildBatchCommand(int nBatch, const CArray<int, int>& aBatch, const CArray<int, int>& aIndependent,
                        const CObArray& aTrusses, const CStringArray& aAnalysis, const CStringArray& aOrder,
                        CZolDesignCommand& command, CKapDoc* pDoc);
// The trusses that are not designed yet (design state below 2).
void vGetNotDesigned(const CObArray& aTrusses, CObArray& aResult);
// The files a design request reads and writes again and again, kept open
// in the profile cache while it is prepared: the project's common file and
// the design file of every design name of the project. They are let go
// before the user is asked anything, so that whoever reads them meanwhile
// finds them written on disk.
void vKeepDesignProfilesOpen(CKapDoc* pDoc, CGOpenProfiles& keep);
// The design run of a job's design step: the design files written, the
// request built and sent for the job's trusses.
void vRunDesignRequest(CMainFrame* pFrame, CKapDoc* pDoc, bool bAnswer, CRZolAutoNewDesign& job);
