/*
 * Reads the supports a result file lists for a design name, keeps them in a map, and queues the
 * marks of trusses whose design files are to be rewritten. The lookups go through pGetSupportList,
 * which calls vReadSupportList the first time a name is asked for and then answers from the map.
 * Lists and records belong to the map, so a pointer handed out dies when its name is read again or
 * removed, or the map is freed. The queue is separate: it holds marks, not pointers, and vProcess
 * turns them back into trusses.
 */
#include "loads/RSupportRecord.h"

#include "app/KapDoc.h"
#include "designlink/TrussMarks.h"
#include "platform/afx/ui/AfxCursor.h"
#include "runtime/Profile.h"
#include "runtime/SplitText.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/RDesignLinks.h"

#include <cstdlib>

bool CRSupportRecord::bParse(const CString& strText, int nVariant)
{
    CStringArray aValues;
    vSplitByChar(strText, ',', aValues, TRUE);
    // Too few values leave the record untouched. Text that is no number is not refused, as atoi
    // and atof turn it into 0.
    if (aValues.GetSize() < 5)
        return false;
    m_nRefCode = atoi(aValues[0]);
    m_dPosition = atof(aValues[1]);
    m_dHeight = atof(aValues[2]);
    m_dWidth = atof(aValues[3]);
    m_nFlags = atoi(aValues[4]);
    m_nVariant = nVariant;
    if (aValues.GetSize() > 5)
        m_nKind = atoi(aValues[5]);
    m_nTrussTypeCode = aValues.GetSize() > 6 ? atoi(aValues[6]) : -1;
    return true;
}

bool CRSupportRecord::bMatchesTrussType(const CRTruss& truss) const
{
    if (m_nTrussTypeCode == -1)
        return true;
    // Code 503 asks for family 5, variant 3.
    return truss.m_Type.m_nFamily == m_nTrussTypeCode / 100 && truss.m_Type.m_nVariant == m_nTrussTypeCode % 100;
}

CRLoadTransferMap::~CRLoadTransferMap() { vFreeLoadTransferMap(this); }

namespace
{
void vDeleteList(void* pValue)
{
    auto* pList = static_cast<CPtrArray*>(pValue);
    if (pList == nullptr)
        return;
    for (INT_PTR i = 0; i < pList->GetSize(); ++i)
        delete static_cast<CRSupportRecord*>(pList->GetAt(i));
    delete pList;
}
} // namespace

CPtrArray* pGetSupportList(CRLoadTransferMap* pMap, const CString& strName)
{
    if (pMap == nullptr)
        return nullptr;
    void* pValue = nullptr;
    // A name without supports stands in the map with a null list, so the lookup succeeds and the
    // file is not read again at the next ask.
    if (!pMap->Lookup(strName, pValue))
    {
        vReadSupportList(pMap, strName);
        pMap->Lookup(strName, pValue);
    }
    return static_cast<CPtrArray*>(pValue);
}

int nGetSupportCount(CRLoadTransferMap* pMap, const CString& strName)
{
    const CPtrArray* pList = pGetSupportList(pMap, strName);
    return pList != nullptr ? int(pList->GetSize()) : 0;
}

CRSupportRecord* pGetSupportRecord(CRLoadTransferMap* pMap, const CString& strName, int nIndex)
{
    CPtrArray* pList = pGetSupportList(pMap, strName);
    if (pList == nullptr || nIndex < 0 || nIndex >= pList->GetSize())
        return nullptr;
    return static_cast<CRSupportRecord*>(pList->GetAt(nIndex));
}

double dGetSupportPosition(CRLoadTransferMap* pMap, const CString& strName, int nIndex)
{
    const CRSupportRecord* pRecord = pGetSupportRecord(pMap, strName, nIndex);
    // 0.0 also stands for a missing record; a caller that must tell the two apart needs
    // pGetSupportRecord.
    return pRecord != nullptr ? pRecord->m_dPosition : 0.0;
}

void vReadSupportList(CRLoadTransferMap* pMap, const CString& strName)
{
    if (pMap == nullptr)
        return;
    CString strFile;
    if (pMap->m_pDoc != nullptr)
        strFile = pMap->m_pDoc->strGetZqiPath(strName);
    auto* pList = new CPtrArray;
    // Without a document there is no job folder and so no result file.
    const int nCount = strFile.IsEmpty() ? 0 : iGetProfileInt("Load_Trans", "Sup_No", 0, strFile);
    // Keys count from 1. Blank or unparsable entries are skipped, so index and key can drift
    // apart: with Sup_2 missing, Sup_3 stands at index 1.
    for (int b = 1; b <= nCount; ++b)
    {
        CString strKey;
        strKey.Format("Sup_%d", b);
        char szValue[256] = {};
        nGetProfileString("Load_Trans", strKey, "", szValue, sizeof szValue, strFile);
        if (szValue[0] == '\0')
            continue;
        strKey.Format("SupV_%d", b);
        const int nVariant = iGetProfileInt("Load_Trans", strKey, -1, strFile);
        auto* pRecord = new CRSupportRecord;
        if (pRecord->bParse(szValue, nVariant))
            pList->Add(pRecord);
        else
            delete pRecord;
    }
    if (pList->GetSize() == 0)
    {
        delete pList;
        pList = nullptr;
    }
    void* pOld = nullptr;
    // SetAt below would overwrite the old pointer without freeing it, so the old list goes first.
    if (pMap->Lookup(strName, pOld))
        vDeleteList(pOld);
    // Every truss of a house asks for its name's list in each load stage: the
    // table grows with the names, or each ask would walk a chain as long as
    // the house has names.
    else if (UINT(pMap->GetCount()) >= pMap->GetHashTableSize())
        pMap->InitHashTable(2 * pMap->GetHashTableSize() + 1);
    pMap->SetAt(strName, pList);
}

void vRemoveSupportList(CRLoadTransferMap* pMap, const CString& strName)
{
    void* pValue = nullptr;
    if (pMap == nullptr || !pMap->Lookup(strName, pValue))
        return;
    // The pointer was fetched before the key goes, since the map is the list's owner and the way
    // to it.
    pMap->RemoveKey(strName);
    vDeleteList(pValue);
}

void vFreeLoadTransferMap(CRLoadTransferMap* pMap)
{
    if (pMap == nullptr)
        return;
    POSITION pos = pMap->GetStartPosition();
    while (pos != nullptr)
    {
        CString strName;
        void* pValue = nullptr;
        pMap->GetNextAssoc(pos, strName, pValue);
        vDeleteList(pValue);
    }
    // Emptying the map keeps the freed pointers from being found again, so the destructor may
    // follow an explicit call.
    pMap->RemoveAll();
}

int CRPendingTrussUpdates::nFind(const CString& strMark) const
{
    // Compares exactly, letter case included, unlike the search in vRenameTruss.
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i) == strMark)
            return int(i);
    return -1;
}

void CRPendingTrussUpdates::vAddTruss(const CRTruss* pTruss)
{
    if (pTruss != nullptr && nFind(pTruss->m_strMark) < 0)
        Add(pTruss->m_strMark);
}

void CRPendingTrussUpdates::vRemoveTruss(const CRTruss* pTruss)
{
    if (pTruss == nullptr)
        return;
    const int i = nFind(pTruss->m_strMark);
    if (i >= 0)
        RemoveAt(i);
}

void CRPendingTrussUpdates::vRenameTruss(const CRTruss* pTruss, const CString& strNewMark)
{
    if (pTruss == nullptr || nFind(strNewMark) >= 0)
        return;
    // The list finds its trusses by mark whatever the letter case; a queued
    // mark written otherwise than the truss now carries it is still that
    // truss's, and the new mark must follow it or the rewrite is lost.
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i).CompareNoCase(pTruss->m_strMark) == 0)
        {
            Add(strNewMark);
            return;
        }
}

void CRPendingTrussUpdates::vProcess(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    CWaitCursor wait;
    // The earlier value is put back at the end, so a caller that had already set it keeps its
    // setting.
    const int nSuppressed = pDoc->nGetCommonInt(148);
    pDoc->vSetCommonInt(148, 1);
    CStringArray aMarks;
    // The loop walks a copy, so it does not depend on the queue staying unchanged while files are
    // written.
    aMarks.Copy(*this);
    // Members kept in the lists only are queued with the drawn ones and have
    // design files of their own.
    CRTrussAr aAll;
    aAll.Append(*pDoc->pGetAllTrussAr());
    for (INT_PTR i = 0; i < aMarks.GetSize(); ++i)
    {
        CRTruss* pTruss = pFindTrussByName(aMarks[i], aAll, 0, false);
        // A mark that no longer names a truss, such as an old one left by vRenameTruss, is passed
        // over.
        if (pTruss != nullptr && pTruss->bHasDesignFile())
            pDoc->pGetDesignLinks()->vWriteDesignFiles(pTruss, pDoc, 1, 0, 0);
    }
    RemoveAll();
    pDoc->vSetCommonInt(148, nSuppressed);
}
