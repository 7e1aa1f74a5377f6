// Common settings of projects and templates written by older versions, brought
// to what the current program means by them.
#include "project/RCommon.h"

#include "app/KapApp.h"
#include "app/DesignCodeHold.h"
#include "app/KapDoc.h"
#include "loads/RWindInput.h"
#include "platform/afx/AfxArchive.h"
#include "platform/brelutils/LMWebTypes.h"
#include "project/DesignCodeDefaults.h"
#include "project/DesignCodeFile.h"
#include "project/DesignCodeNames.h"
#include "project/DesignCodeTests.h"
#include "runtime/Profile.h"
#include "trussdata/RDeadLoad.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RecordFormat.h"
#include "trussedit/ModelExtreme.h"

#include <cmath>
#include <cstdlib>

namespace kvcommonupgrade
{
// Uplift from dead loads counts nine tenths of the load, in steps of 10.
double dUpliftLoad(double dLoad) { return std::floor(dLoad * 0.9 / 10.0) * 10.0; }

// Gives 0 for a document without a dimensions record, so the settings filled from it below become
// 0 and do not keep what the file held.
int nDimension(CKapDoc* pDoc, int nId)
{
    const CRDimensions* pDimensions = pDoc->pGetDimensions();
    return pDimensions != nullptr ? pDimensions->nGetDim(nId) : 0;
}
} // namespace kvcommonupgrade

// Changes a record just loaded, in place. A test on v limits a step to records below a given
// format, so an old file passes through many steps and a current one skips them; a test on a
// stored value such as -1 applies at any format.
void CRCommon::vUpgrade(CArchive& ar)
{
    using namespace kvcommonupgrade;
    if (ar.IsStoring())
        return;
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    // The design code and its file come from the document, so an archive without a CKapDoc leaves
    // the record as it was read.
    if (pDoc == nullptr)
        return;
    const int v = nGetRecordFormat(ar);
    const int c = pDoc->eDesignCode;
    const bool bUK = bIsUKCodeValue(c);
    const CString strCodeFile = pDoc->strGetCodeFile();
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    // The after-open holds the code file in the profile cache for every
    // design-file read; held from here, the reads below come from the same
    // open, and a file that is not there is looked for once.
    vHoldDesignCodeFile(pDoc, strCodeFile);

    if (v < 183 && bUK)
    {
        m_anInt[110] = 3;
        m_anInt[104] = 0;
    }
    if (v < 223)
        m_anInt[147] = m_anInt[58] == 12 ? 1 : 0;
    if (v < 233 && c == 4)
        m_anInt[162] = 1;
    if (v < 242)
        m_adReal[66] = dDefaultCommonReal66(c);
    if (v < 282)
        m_astrText[15] = m_astrText[14];
    if (v < 286)
        m_anInt[190] = c == 7 ? 0 : 1;
    // These three come from the application INI and not from the project, so one old file can open
    // differently under another INI. Missing keys give 0, 0 and 1.
    if (v < 291)
    {
        m_anInt[192] = short(iGetProfileInt("Status", "3DCutoff", 0, strIni));
        m_anInt[193] = short(iGetProfileInt("InfoSettings", "DrawCamber", 0, strIni));
        m_anInt[194] = short(iGetProfileInt("InfoSettings", "DrawCutBill", 1, strIni));
    }
    if (v < 311)
        m_anInt[214] = m_anInt[124] == 2 ? 1 : 0;
    if (v < 316 && c == 15)
    {
        m_anInt[221] = 1;
        m_adReal[73] = 500;
        m_anInt[230] = 1;
    }
    // With the block above, code 15 records of any format below 336 get this value; setting 221
    // and the 500 go to those below 316 alone.
    if (v >= 316 && v < 336 && c == 15)
        m_anInt[230] = 1;
    if (v < 344 && bUK)
        m_anInt[239] = 1;
    if (v < 338 && !bUK)
        m_adReal[75] = nDimension(pDoc, 0);
    if (v < 338 && (c == 7 || c == 101))
        m_adReal[77] = 600;
    if (v < 346 && c == 15)
    {
        m_anInt[241] = 1;
        m_anInt[251] = 1;
    }
    if (v >= 346 && v < 353 && c == 15)
        m_anInt[251] = 1;
    if (v < 353 && m_anInt[114] == 0)
        m_anInt[253] = 1;
    // -1 is replaced at any format. A value of 0 or more is replaced too when the format is below
    // 346 and the code is not 14: a 2 in format 340 is lost under code 7 and kept under code 14.
    if (m_anInt[205] == -1 || (m_anInt[205] >= 0 && c != 14 && v < 346))
        m_anInt[205] = short(nGetCodeBuildingTypeDefault(strCodeFile));
    if (v < 373)
    {
        m_anInt[263] = c == 15 ? 1 : 0;
        m_adReal[97] = nDimension(pDoc, 20);
    }
    if (v < 382)
        m_anInt[267] = short(nGetCodeSnowZoneDefault(strCodeFile));
    if (v < 395)
    {
        const struct
        {
            const char* pszKey;
            int nReal;
        } aDimensions[] = {{"Height", 106}, {"Width", 107}, {"Length", 108}};
        for (const auto& dim : aDimensions)
        {
            // An empty answer leaves the value read from the record; a "0" in the code file is
            // taken as 0.
            const CString str = strGetProfileString("BuildingDimensions", dim.pszKey, "", strCodeFile);
            if (!str.IsEmpty())
                m_adReal[dim.nReal] = atof(str);
        }
        const CString str = strGetProfileString("BuildingDimensions", "OutsideSupport", "", strCodeFile);
        if (!str.IsEmpty())
            m_anInt[283] = short(atoi(str));
    }
    // The pass through float drops digits beyond single precision: an extreme of 100 is stored as
    // about 0.1000000015, not as the double nearest to 0.1.
    if (m_adReal[118] == -1)
        m_adReal[118] = double(float(dGetModelExtreme(pDoc) / 1000.0));
    if (c != 3)
        vSyncWindCalcCommon(pDoc, false);
    // Setting 305 marks this step as done. Without the 1 written at the end, a later call would
    // copy real 14 over real 125 again.
    if (m_anInt[305] < 1)
    {
        if (c == 14)
            m_anInt[295] = 1;
        m_adReal[125] = m_adReal[14];
        m_anInt[305] = 1;
    }
    if (v < 427 && c == 15)
        m_abFlag[19] = 1;
    // Codes 13 and 7 alone have a step here, and for them the two ranges join to all formats below
    // 452.
    if ((v < 427 && c != 15) || (v >= 427 && v < 452))
    {
        if (c == 13)
            m_anInt[178] = 0;
        else if (c == 7)
            m_anInt[315] = 0;
    }
    if (v < 460 && bCodeHasDeadUplift(strCodeFile) && !bUK)
    {
        const CRDeadLoad* pDead = pDoc->pGetDeadLoad();
        // A load of 55 gives 49.5 after the nine tenths and is stored as 40, since dUpliftLoad
        // rounds down.
        m_adReal[64] = dUpliftLoad(pDead->dGetLoad(0));
        m_adReal[65] = dUpliftLoad(pDead->dGetLoad(1));
    }
    if (v < 470)
        m_astrText[26] = strNotSetText(true);
    // The same field goes in as a width and comes out as a web type, so a second pass would read a
    // type as a width; the format test prevents that for newer records.
    if (v < 586)
        m_anInt[231] = short(GetLMWebTypeFromWidth(m_anInt[231], 0));
}

void CRCommon::vUpgradeTextures(CArchive& ar)
{
    if (ar.IsStoring())
        return;
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    if (pDoc == nullptr)
        return;
    const int v = nGetRecordFormat(ar);
    const int c = pDoc->eDesignCode;
    const CString strCodeFile = pDoc->strGetCodeFile();

    // Here and in the last two steps -1 stands for a value not yet set and is filled from the code
    // file whatever the format.
    if (m_anInt[212] == -1)
        m_anInt[212] = short(nGetCodeSplicePinDefault(strCodeFile));
    if (v <= 227)
        m_anInt[151] = 1;
    if (v < 276)
    {
        // These two pictures are changed only where the record still names the old file, in any
        // letter case; another choice stays. The three below are overwritten regardless.
        if (m_astrText[4].CompareNoCase("wall01.bmp") == 0)
            m_astrText[4] = "wall03.bmp";
        if (m_astrText[5].CompareNoCase("wall02.bmp") == 0)
            m_astrText[5] = "wall04y.bmp";
        m_astrText[8] = "wall05.bmp";
        m_astrText[7] = "roof02.bmp";
        m_astrText[10] = "wood01l.bmp";
    }
    // A real 9 of 600 or 601 gives 0, and 602 gives 1.
    if (v < 296)
        m_anInt[196] = m_adReal[9] > 601 ? 1 : 0;
    if (v < 448)
    {
        m_anInt[314] = short(nCodeWindOnOverhangDefault(strCodeFile));
        if (c == 7)
            m_anInt[295] = 1;
    }
    if (m_anInt[320] == -1)
        m_anInt[320] = short(nGetCodeSnowDuration(strCodeFile));
    if (m_anInt[321] == -1)
        m_anInt[321] = short(nGetCodeWindDuration(strCodeFile));
}
