#include "app/KapDoc.h"

#include "app/RProjectData.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/ArchiveOnClose.h"
#include "project/RLayers.h"
#include "roof/RRoofPlane.h"

// ---- Settings the project overrides ---------------------------------------

short CKapDoc::nGetCommonInt21() const
{
    const short nOverride = m_pProjectData->m_nCommonOverride21;
    return nOverride != -1 ? nOverride : m_common.nGetInt(21);
}

short CKapDoc::nGetCommonInt22() const
{
    const short nOverride = m_pProjectData->m_nCommonOverride22;
    return nOverride != -1 ? nOverride : m_common.nGetInt(22);
}

// ---- Model state ----------------------------------------------------------

bool CKapDoc::bUseLayers() const { return m_pProjectData->m_bUseLayers != 0; }
bool CKapDoc::bDesignWasDeleted() const { return m_bDesignDeletedMark; }
bool CKapDoc::bIsSerializing() const { return m_pProjectData->m_bInSerialize != 0; }
CString CKapDoc::strGetTemplateName() const { return m_pProjectData->m_strTemplateName; }
CRNotesAr* CKapDoc::pGetNotesAr() { return &m_pProjectData->m_aNotes; }

int CKapDoc::nNextTrussId() { return m_pProjectData->m_nNextTrussId++; }

bool CKapDoc::bHasBackground() const { return m_lstDrawing3.GetCount() > 0 || m_aMLines2.GetSize() > 0; }

// ---- Time cases -----------------------------------------------------------

bool CKapDoc::bHasTimeCases() const { return m_aTimeCases.GetSize() > 0; }
int CKapDoc::nGetTimeCase() const { return m_nCurrentTimeCase; }
void CKapDoc::vStepTimeCase(int nDelta) { vSetTimeCase(m_nCurrentTimeCase + nDelta); }

void CKapDoc::vJumpTimeCase(int nKind)
{
    const int nCount = int(m_aTimeCases.GetSize());
    switch (nKind)
    {
    case 0: vSetTimeCase(m_nCurrentTimeCase - nCount / 10); break;
    case 1: vSetTimeCase(m_nCurrentTimeCase + nCount / 10); break;
    case 2: vSetTimeCase(0); break;
    case 3: vSetTimeCase(nCount); break;
    default: break;
    }
}

// ---- Layers ---------------------------------------------------------------

int CKapDoc::nCountObjectsOnLayer(int nLayer)
{
    CObArray aListed;
    if (m_layers.bIsBackgroundLayer(nLayer))
    {
        vCollectList(aListed, m_lstDrawing3);
        return nCountOnLayer(nLayer, aListed) + nCountOnLayer(nLayer, m_aMLines2);
    }
    int nCount = 0;
    for (const CObArray* pArray : std::initializer_list<const CObArray*>{&m_aHelpLines, &m_aSpaceLines, &m_aHelpCircles, &m_aWalls})
        nCount += nCountOnLayer(nLayer, *pArray);
    if (const CRRoofPlaneAr* pRoofPlanes = pGetRoofPlaneAr())
        nCount += nCountOnLayer(nLayer, *pRoofPlanes);
    for (const CObArray* pArray : {static_cast<const CObArray*>(&m_aBasicTrusses), static_cast<const CObArray*>(&m_aTrusses),
                                   static_cast<const CObArray*>(&m_aMLines), static_cast<const CObArray*>(&m_aTexts),
                                   static_cast<const CObArray*>(&m_aRichTexts)})
        nCount += nCountOnLayer(nLayer, *pArray);
    vCollectList(aListed, m_lstDrawing);
    vCollectList(aListed, m_lstDrawing2);
    nCount += nCountOnLayer(nLayer, aListed);
    for (const CObArray* pArray : {&m_aBraces, &m_aOpenings, &m_aCassettes, &m_aLoadAreas2, &m_aLoadAreas3,
                                   &m_aDeckingBoundaries, &m_aDeckingComponents, &m_aJoistSOPs,
                                   &m_aImportedObjects})
        nCount += nCountOnLayer(nLayer, *pArray);
    return nCount;
}

// ---- Archiving on close ---------------------------------------------------

bool CKapDoc::bAskRearchive(bool bRequest, const CString& strText)
{
    if (bRequest && !bArchiveLinked && !bAutoArchiveNew)
        return false;
    switch (nGetAutoArchiveOnClose())
    {
    case 0: return false;
    case 1: return true;
    default: break;
    }
    CString strFormat, strQuestion;
    strFormat.LoadString(61897);
    strQuestion.Format(strFormat, (LPCTSTR)strText);
    return AfxMessageBox(strQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES;
}
