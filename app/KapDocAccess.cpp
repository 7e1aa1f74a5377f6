// The current document and the document's accessors into its model record.
#include "app/KapDoc.h"
#include "app/KapDocReadAside.h"
#include "app/RProjectData.h"

#include "core/GRect.h"
#include "core/RObAr.h"
#include "loads/RHoistLoadLineAr.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/RCommon.h"

namespace kapdoc
{
// Returns a reference to the one slot that holds the forced document, so the functions below both
// read and assign it through this call. Null there means no document is forced.
CKapDoc*& rForcedDoc();
}

namespace kapdocaccess
{
// Common settings that the remembered pen values fall back on.
constexpr int nCommonLastPenFlag = 31;
constexpr int nCommonLastPenValue = 152;
constexpr int nCommonDeckingBusy = 188;

// Takes out one entry per call and returns false when the object isn't listed. RemoveAt closes the
// gap, so later indices drop by one; the object itself is not deleted.
bool bRemoveByIdentity(CObArray& a, const CObject* pObject)
{
    const int nIndex = iFindInArray(a, pObject);
    if (nIndex < 0)
        return false;
    a.RemoveAt(nIndex);
    return true;
}
} // namespace kapdocaccess

// The answer can be null, so callers have to check it. A forced document is tried first and
// therefore also counts for a worker reading aside; only after that is the window asked.
CKapDoc* pGetActiveDoc()
{
    if (kapdoc::rForcedDoc() != nullptr)
        return kapdoc::rForcedDoc();
    // A worker reading a file aside has no window of its own to ask.
    if (CKapDocReadAside::bActive() || AfxGetThread() == nullptr)
        return nullptr;
    // DYNAMIC_DOWNCAST gives null for a null pointer or another class, so a missing main window or
    // one that is no MDI frame ends in a null result.
    CMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    CMDIChildWnd* pChild = pFrame != nullptr ? pFrame->MDIGetActive() : nullptr;
    return pChild != nullptr ? DYNAMIC_DOWNCAST(CKapDoc, pChild->GetActiveDocument()) : nullptr;
}

// Overwrites the slot without remembering what it held; null ends the forcing. CForcedDocScope is
// the form that puts the earlier value back.
void vSetForcedDoc(CKapDoc* pDoc) { kapdoc::rForcedDoc() = pDoc; }

bool bIsDocForced() { return kapdoc::rForcedDoc() != nullptr; }

// The outermost scope wins: with A already forced, a scope for B leaves A in place. With nothing
// forced, a null pDoc pins whichever document is active now, so a later window switch doesn't
// change the answer.
CForcedDocScope::CForcedDocScope(CKapDoc* pDoc) : m_pPrevious(kapdoc::rForcedDoc())
{
    if (m_pPrevious == nullptr)
        kapdoc::rForcedDoc() = pDoc != nullptr ? pDoc : pGetActiveDoc();
}

// Writes back the value found at construction, so nested scopes must end in reverse order of their
// creation.
CForcedDocScope::~CForcedDocScope() { kapdoc::rForcedDoc() = m_pPrevious; }

// These accessors go through m_pProjectData without a check, so the record must exist before they
// are called. The addresses point into the record and are good only as long as it lives.
CRChangedTrussLists* CKapDoc::pGetChangedTrussAr() { return &m_pProjectData->m_aChangedTrusses; }
CRDesignLinks* CKapDoc::pGetDesignLinks() { return &m_pProjectData->m_designLinks; }
CRPrintTrussData* CKapDoc::pGetPrintTrussData() { return &m_pProjectData->m_printTrussData; }
CRZqpOrder* CKapDoc::pGetZqpOrder() { return &m_pProjectData->m_zqpOrder; }
CRHoistLoadLineAr* CKapDoc::pGetHoistLoadLineAr() { return &m_pProjectData->m_aHoistLoadLines; }
CRHoistLoadLineAr* CKapDoc::pGetHoistLoadLineAr2() { return &m_pProjectData->m_aHoistLoadLines2; }
CRLoadTransferMap* CKapDoc::pGetLoadTransferMap() { return &m_pProjectData->m_mapLoadTransfer; }
// Here the record holds a pointer itself, which is passed on as stored; a null in the record
// reaches the caller.
CRPendingTrussUpdates* CKapDoc::pGetPendingTrussUpdates() { return m_pProjectData->m_pPendingTrussUpdates; }
CRObAr* CKapDoc::pGetModuleLineAr() { return &m_pProjectData->m_aModuleLines; }
CRObAr* CKapDoc::pGetRoofSectionAr() { return &m_pProjectData->m_aSectionLines; }
CRFloorTrussData* CKapDoc::pGetFloorTrussDefaults() { return m_pProjectData->m_pFloorTrussDefaults; }
CRRimJoistData* CKapDoc::pGetRimJoistDefaults() { return m_pProjectData->m_pRimJoistDefaults; }
CRSteelBeamPlate* CKapDoc::pGetDefaultSteelBeamPlate() { return m_pProjectData->m_pSteelBeamPlateDefaults; }
CRPlmSettingsData* CKapDoc::pGetPlmSettings() { return m_pProjectData->m_pPlmSettings; }
CRQuoteTracker* CKapDoc::pGetQuantityChanges() { return &m_pProjectData->m_quantityChanges; }

CGRect& CKapDoc::GetAreaRect(CGRect& out) const
{
    out = m_rcArea;
    return out;
}

int* CKapDoc::pGetDontShowFlag(int nIndex)
{
    // The cast turns negative indices into large values, so one comparison covers both ends: 2
    // keeps slot 2, while 3, 7 and -1 all share slot 3.
    const unsigned nSlot = static_cast<unsigned>(nIndex);
    return &m_anDontShow[nSlot > 2 ? 3 : nSlot];
}

// strOut is written in either case, so an old text never survives a miss. Only the return value
// tells a missing key from a stored empty text.
bool CKapDoc::bGetTextPair(const CString& strKey, CString& strOut) const
{
    const auto it = m_mapTextPairs.find(strKey);
    if (it == m_mapTextPairs.end())
    {
        strOut.Empty();
        return false;
    }
    strOut = it->second;
    return true;
}

bool CKapDoc::bIsProjectFlagSet(int nBit) const { return m_pProjectData->m_flags.IsFlagSet(nBit); }
// Can only set a bit; passing through here never clears one.
void CKapDoc::vSetProjectFlag(int nBit) { m_pProjectData->m_flags.SetFlag(nBit, true); }

// The design-deleted flag of the project ("DesignWasDeleted" of the design
// program's project file): 1 when the document is built, read by the hoist
// design switch and cleared by the truss list's reading once a design of the
// current design program is found.
bool CKapDoc::bGetTrussListFlag() const { return m_bDesignDeletedMark; }
void CKapDoc::vSetTrussListFlag(bool bFlag) { m_bDesignDeletedMark = bFlag; }
short CKapDoc::nGetNogginLevel() const { return m_pProjectData->m_nNogginChoice; }
void CKapDoc::vSetNogginLevel(short nChoice) { m_pProjectData->m_nNogginChoice = nChoice; }
double CKapDoc::dGetPerimeterNogginOffset() const { return m_pProjectData->m_dPerimeterNogginValue; }
void CKapDoc::vSetPerimeterNogginOffset(double dValue) { m_pProjectData->m_dPerimeterNogginValue = dValue; }
short CKapDoc::nGetPerimeterNogginType() const { return m_pProjectData->m_nPerimeterNogginChoice; }
void CKapDoc::vSetPerimeterNogginType(short nChoice) { m_pProjectData->m_nPerimeterNogginChoice = nChoice; }
int CKapDoc::nGetLineCommandMode() const { return m_pProjectData->m_nLineCommandMode; }
void CKapDoc::vSetLineCommandMode(int nMode) { m_pProjectData->m_nLineCommandMode = nMode; }

bool CKapDoc::bGetLastPenFlag() const
{
    // Until the project has its own pen values, the common settings answer.
    if (m_pProjectData->m_bLastPenOverride == 0)
        return m_common.bGetFlag(kapdocaccess::nCommonLastPenFlag) != 0;
    return m_pProjectData->m_bLastPenFlag != 0;
}

void CKapDoc::vSetLastPenFlag(bool bFlag) { m_pProjectData->m_bLastPenFlag = bFlag ? 1 : 0; }

int CKapDoc::nGetLastPenValue() const
{
    // The common setting is a real number; the cast drops its fraction, so 2.9 gives 2.
    if (m_pProjectData->m_bLastPenOverride == 0)
        return static_cast<int>(m_common.dGetReal(kapdocaccess::nCommonLastPenValue));
    return m_pProjectData->m_nLastPenValue;
}

// Raising the override makes both getters, the flag's as well as the value's, read from the
// project from now on.
void CKapDoc::vSetLastPenValue(int nValue)
{
    m_pProjectData->m_nLastPenValue = nValue;
    m_pProjectData->m_bLastPenOverride = 1;
}

bool CKapDoc::bGetDesignWarningFlag() const { return m_pProjectData->m_bDesignWarningFlag != 0; }
void CKapDoc::vSetDesignWarningFlag(bool bFlag) { m_pProjectData->m_bDesignWarningFlag = bFlag ? 1 : 0; }

bool CKapDoc::bIsWarningOff(int nTypeIndex) const
{
    const CByteArray& ab = m_pProjectData->m_abUndesignedWarningOff;
    // An index past the end counts as not switched off, since the array grows only when a warning
    // is switched off.
    return nTypeIndex >= 0 && nTypeIndex < ab.GetSize() && ab[nTypeIndex] != 0;
}

void CKapDoc::vSetWarningOff(int nTypeIndex)
{
    // With two entries, index 5 grows the array to six; the new entries in between are zero and so
    // still warn.
    if (nTypeIndex >= 0)
        m_pProjectData->m_abUndesignedWarningOff.SetAtGrow(nTypeIndex, 1);
}

bool CKapDoc::bGetDefaultEmitLT() const { return m_pProjectData->m_bDefaultEmitLT != 0; }
void CKapDoc::vSetDefaultEmitLT(bool bEmit) { m_pProjectData->m_bDefaultEmitLT = bEmit ? 1 : 0; }

// Any stored value other than 1 counts as off, not just 0.
bool CKapDoc::bIsCommonFlag188Off() const { return m_common.nGetInt(kapdocaccess::nCommonDeckingBusy) != 1; }
void CKapDoc::vSetCommonFlag188(bool bOn) { m_common.vSetInt(kapdocaccess::nCommonDeckingBusy, bOn ? 1 : 0); }

void CKapDoc::vRemoveDeckingBoundary(CRObject* pBoundary)
{
    kapdocaccess::bRemoveByIdentity(m_aDeckingBoundaries, pBoundary);
}

void CKapDoc::vRemoveDeckingComponent(CRObject* pComponent)
{
    kapdocaccess::bRemoveByIdentity(m_aDeckingComponents, pComponent);
}

void CKapDoc::vRemoveJoistSOP(CRObject* pJoistSOP)
{
    if (pJoistSOP != nullptr)
        kapdocaccess::bRemoveByIdentity(m_aJoistSOPs, pJoistSOP);
}

// Appends without looking for duplicates, unlike the components below: a boundary added twice must
// be removed twice.
void CKapDoc::vAddDeckingBoundary(CRObject* pBoundary) { m_aDeckingBoundaries.Add(pBoundary); }
void CKapDoc::vAddDeckingComponent(CRObject* pComponent) { bAddUnique(m_aDeckingComponents, pComponent); }

void CKapDoc::vAddJoistSOP(CRObject* pJoistSOP)
{
    // Null is refused here and in the removal, so these two never put an empty entry in the list.
    if (pJoistSOP != nullptr)
        m_aJoistSOPs.Add(pJoistSOP);
}

// The version is held in three places, the document and two fields of the record; setting them
// together keeps them equal.
void CKapDoc::vUpdateSaveInVersion(int nVersionId)
{
    m_nSaveInVersion = nVersionId;
    m_pProjectData->m_nSaveInVersion = nVersionId;
    m_pProjectData->m_nSaveInVersion2 = nVersionId;
}

CRPrintSettings* CKapDoc::pGetPrintSettings(int nKind)
{
    // Kinds 1 to 4 have their own record; anything else, such as 5 or -1, gets record 0, so the
    // index stays within 0 to 4.
    const int nRecord = nKind >= 1 && nKind <= 4 ? nKind : 0;
    return &m_pProjectData->m_aPrintSettings[nRecord];
}
