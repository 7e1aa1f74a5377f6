#include "app/KapDoc.h"
#include "app/DesignCodeHold.h"
#include "project/DesignCodeFile.h"

#include "core/RObAr.h"
#include "loads/RLoadArea.h"
#include "runtime/Profile.h"

#include <map>
#include <mutex>

namespace kvcodehold
{
// Each document's held file; a file goes from the cache once no document
// holds it. Only the main window's thread holds files in the cache, but a
// document may go on any thread.
std::mutex g_lock;
std::map<const CKapDoc*, CString> g_held;

bool bHeldByAnother(const CKapDoc* pDoc, const CString& strFile)
{
    for (const auto& [pOther, strOther] : g_held)
        if (pOther != pDoc && strOther.CompareNoCase(strFile) == 0)
            return true;
    return false;
}

// With the lock held.
void vLetGo(const CKapDoc* pDoc, const CString& strFile)
{
    if (!bHeldByAnother(pDoc, strFile))
        bCloseProfileInCache(strFile);
}
} // namespace kvcodehold

void vHoldDesignCodeFile(const CKapDoc* pDoc, const CString& strFile)
{
    using namespace kvcodehold;
    // A document read where the cache is off (the project search's, on its
    // own thread) holds nothing: counted as a holder, it would keep the file
    // held after the last document that holds it closed.
    if (!bIsProfileCacheOn())
        return;
    std::lock_guard<std::mutex> guard(g_lock);
    const auto it = g_held.find(pDoc);
    // The pages and generators ask for the file the document holds at
    // every design file: that hold answers, taken again only where
    // something else let it go (a close of every cached file). A file the
    // cache still holds needs nothing more: opening it again does nothing
    // but look at the folders on its way.
    if (it != g_held.end() && (it->second == strFile || it->second.CompareNoCase(strFile) == 0))
    {
        if (bIsProfileOpenInCache(strFile))
        {
            vNoteCodeFileHoldStands(pDoc, strFile);
            return;
        }
        bOpenProfileInCache(strFile, 1, FALSE);
        vForgetCodeFileAnswers();
        return;
    }
    // A pass's answers of the file stand only while it stays held as it
    // was: a read-back sets every truss's code, mostly the same again.
    vForgetCodeFileAnswers();
    // Held as not there by another, the file may have come with this
    // document.
    bRecheckMissingInCache(strFile);
    const BOOL bOpened = bOpenProfileInCache(strFile, 1, FALSE);
    // A code given up (a retired one, a switch in the settings) leaves its
    // file to whoever else holds it.
    if (it != g_held.end())
    {
        const CString strOld = it->second;
        g_held.erase(it);
        vLetGo(pDoc, strOld);
    }
    if (bOpened || bHeldByAnother(pDoc, strFile))
        g_held[pDoc] = strFile;
}

void vLetGoDesignCodeFile(const CKapDoc* pDoc)
{
    using namespace kvcodehold;
    std::lock_guard<std::mutex> guard(g_lock);
    const auto it = g_held.find(pDoc);
    if (it == g_held.end())
        return;
    const CString strFile = it->second;
    g_held.erase(it);
    vLetGo(pDoc, strFile);
    vForgetCodeFileAnswers();
}

void CKapDoc::vSetDesignCode(int nDesignCode)
{
    const bool bChanged = eDesignCode != nDesignCode;
    if (!bChanged && bCodeFileHoldStands(this))
        return;
    eDesignCode = short(nDesignCode);
    // The pages and generators that follow read the code file many times.
    vHoldDesignCodeFile(this, strGetCodeFile());
    if (!bChanged)
        return;
    vForgetCodeFileAnswers();
    // Load cases are numbered per code: the old cases mean nothing under
    // the new one.
    CRObAr* pAreas = pGetLoadAreaAr();
    for (INT_PTR i = 0; i < pAreas->GetSize(); ++i)
        if (auto* pArea = dynamic_cast<CRLoadArea*>(pAreas->GetAt(i)))
            pArea->vResetLoadCases(this);
}

void CKapDoc::vSetCommonFlag(int nIndex, int nValue) { m_common.vSetFlag(nIndex, nValue); }
