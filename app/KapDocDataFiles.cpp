/*
 * Finds the path of a data file by its kind, and totals clips and screws from the settings files
 * of the truss designs. A path comes from the job folder if the project's own copy is allowed and
 * exists, otherwise from the system folder, where an ini entry picks the numbered timber or
 * profile list. The two totals walk the truss list, take trusses of two plies only, and read each
 * one's file by its design name.
 */
#include "app/KapDoc.h"

#include "designlink/ZolConfigFiles.h"
#include "platform/win32/WinFile.h"
#include "project/DesignCodeFile.h"
#include "project/DesignCodeNames.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"
#include "truss/Truss.h"

namespace kvdatafiles
{
constexpr int nNumberIntCt = 79, nNoProjectCopyIntCt = 227;
}

CString CKapDoc::strGetDataFile(int nKind) const
{
    using namespace kvdatafiles;
    // The second setting is a refusal: zero allows the project's copy, any other value goes
    // straight to the system folder.
    return strFindDataFile(m_common.nGetInt(nNumberIntCt), m_common.nGetInt(nNoProjectCopyIntCt) == 0, nKind);
}

CString CKapDoc::strFindDataFile(short nNumber, bool bProjectCopyAllowed, int nKind) const
{
    // A project may carry its own copy of the timber and profile lists.
    CString strCandidate;
    if (nKind == 0)
        strCandidate = strGetJobFolder() + "\\VIRK.dat";
    else if (nKind == 1)
        strCandidate = strGetJobFolder() + "\\Prof.dat";
    // Kinds 2 and 3 leave the candidate empty, so they never come from the job folder.
    if (!strCandidate.IsEmpty() && bProjectCopyAllowed && PathFileExists(strCandidate))
        return strCandidate;

    CString strFolder;
    if (!bGetZolSystemFolder(strFolder) || strFolder.IsEmpty())
        return CString();
    if (strFolder.Right(1) != "\\")
        strFolder += "\\";
    if (nKind == 2)
        return strFolder + "PrType.dat";
    if (nKind == 3)
        return strFolder + "Prmtrl01.DAT";
    if (nKind != 0 && nKind != 1)
        return CString();
    const char* pszKey = nKind == 0 ? "Timber" : "Profiles";
    const char* pszPattern = nKind == 0 ? "%sVIRK%s%s.DAT" : "%sProf%s%s.DAT";

    const CString strCode = strGetCodeName(eDesignCode);
    CString strSection, strIni;
    // With number 3 the section ends in _3 and is read from the client's ini file; zero or less
    // reads the section without a number from the general one.
    if (nNumber > 0)
    {
        strSection.Format("FILES_%s_%i", (LPCTSTR)strCode, (int)nNumber);
        strIni = strGetClientIniPath();
    }
    else
    {
        strSection.Format("FILES_%s", (LPCTSTR)strCode);
        strIni = strGetZolIniPath(FALSE);
    }
    CString strValue = strGetProfileString(strSection, pszKey, "01", strIni);
    // File names carry at least two digits: an entry of 3 becomes 03, while 12 stays as it is.
    if (strValue.GetLength() < 2)
        strValue = "0" + strValue;
    CString strFile;
    strFile.Format(pszPattern, (LPCTSTR)strFolder, (LPCTSTR)strCode, (LPCTSTR)strValue);
    return strFile;
}

short CKapDoc::nGetClipsCount() const
{
    int nTotal = 0;
    const CRTrussAr& aTrusses = m_aTrusses;
    // Counted per truss, not per design: two trusses that share a design name both add that file's
    // count.
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
        if (const CRTruss* pTruss = aTrusses.pGetTruss(i); pTruss != nullptr && pTruss->m_nPlies == 2)
            nTotal += iGetProfileInt("QelOWClips", "ClipsCount", 0, strGetZqiPath(pTruss->m_strDesignName));
    return short(nTotal);
}

void CKapDoc::vCollectScrews(CMap<CString, LPCTSTR, int, int>& mapScrews) const
{
    mapScrews.RemoveAll();
    const CRTrussAr& aTrusses = m_aTrusses;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        const CRTruss* pTruss = aTrusses.pGetTruss(i);
        if (pTruss == nullptr || pTruss->m_nPlies != 2)
            continue;
        const CString strFile = strGetZqiPath(pTruss->m_strDesignName);
        const int nCount = iGetProfileInt("PSTSScrews", "PSTSScrewsCount", 0, strFile);
        if (nCount <= 0)
            continue;
        const CString strStock = strGetProfileString("PSTSScrews", "PSTSScrewsSKU", "", strFile);
        int nHeld = 0;
        // Trusses with the same stock number share one entry: counts of 4 and 6 leave 10.
        mapScrews.SetAt(strStock, mapScrews.Lookup(strStock, nHeld) ? nHeld + nCount : nCount);
    }
}
