#include "project/DesignCodeFile.h"

#include "app/KapDoc.h"
#include "kapdxf/MemoryMapHandler.h"
#include "kapdxf/ProfileExports.h"
#include "project/DesignCodeNames.h"
#include "runtime/Profile.h"
#include "runtime/SettingsFiles.h"

#include <cstdlib>

namespace kvcodefile
{
int nRead(LPCTSTR lpszSection, LPCTSTR lpszKey, int nDefault, const CString& strCodeFile)
{
    return iGetProfileInt(lpszSection, lpszKey, nDefault, strCodeFile);
}

bool bRead(LPCTSTR lpszSection, LPCTSTR lpszKey, const CString& strCodeFile)
{
    return nRead(lpszSection, lpszKey, 0, strCodeFile) != 0;
}

CString strEndingInBackslash(CString str)
{
    if (str.IsEmpty() || str[str.GetLength() - 1] != '\\')
        str += '\\';
    return str;
}

// The design program keeps a folder per code below its own, named by the
// code file's "ZOL" "Code" entry; without one its plain folder serves.
CString strZolFolderOfCode(LPCTSTR lpszKey)
{
    const CKapDoc* pDoc = pGetActiveDoc();
    const CString strName = strGetCodeName(pDoc != nullptr ? pDoc->eDesignCode : 0);
    char szCode[80] = {};
    nGetProfileString("ZOL", "Code", strName, szCode, int(sizeof szCode), strGetActiveCodeFile());
    const CString strCode(szCode);
    CString strFolder = strGetZolSetting("ENV", CString(lpszKey) + strCode, "");
    if (strFolder.IsEmpty())
        strFolder = strGetZolSetting("ENV", lpszKey, "");
    return strEndingInBackslash(strFolder);
}

enum EAnswer
{
    AnswerGableWind,
    AnswerDeadUplift,
    AnswerDeadFactor,
    AnswerBuildingTypeShow,
    nAnswers
};

struct SPassAnswers
{
    int nPasses = 0;
    const CKapDoc* pDoc = nullptr;
    short nCode = 0;
    CString strFile;
    // Held as not there, the file answers every default until it is
    // written or read again; held with keys, while its token stays.
    bool bMissing = false;
    KvHeldProfileToken token;
    // The document whose last hold of the file found it held by it.
    const CKapDoc* pHolder = nullptr;
    unsigned nKnown = 0;
    int anValue[nAnswers] = {};
};
thread_local SPassAnswers t_pass;

bool bHeldAsKept(const SPassAnswers& pass)
{
    if (pass.bMissing)
        return bIsProfileHeldMissing(pass.strFile) != FALSE;
    return KvGetHeldProfileToken(pass.strFile) == pass.token;
}

// What the pass kept of the file still answers for the document: the same
// document and code, and the cache still holding the file as it was.
bool bKeptStandsFor(const SPassAnswers& pass, const CKapDoc* pDoc)
{
    return pass.nPasses > 0 && pDoc != nullptr && pDoc == pass.pDoc && pDoc->eDesignCode == pass.nCode
           && bIsProfileCacheOn() && !CMemoryMapHandler::IsHandlerRunning() && bHeldAsKept(pass);
}

struct SQuestion
{
    LPCTSTR pszSection;
    LPCTSTR pszKey;
};
constexpr SQuestion g_aQuestions[nAnswers] = {
    {"WindLoad", "GableWind"}, {"Code", "DeadUplift"}, {"Dead", "Factor"}, {"BuildingType", "Show"}};

// The wanted answers (a bit per answer) into anValue, their defaults 0.
// Only a file the cache holds is kept, and only while it holds the same
// keys: a file read from the disk, or let go and read again, may have been
// changed by another program before the next truss asks. The pass keeps
// the folders, so the document and its code name the same file. Answers
// asked together look at the held file once.
void vAskActive(unsigned nWanted, int (&anValue)[nAnswers])
{
    const CKapDoc* pDoc = pGetActiveDoc();
    SPassAnswers& pass = t_pass;
    const bool bKept = bKeptStandsFor(pass, pDoc);
    const unsigned nToRead = bKept ? nWanted & ~pass.nKnown : nWanted;
    for (int i = 0; i < nAnswers; ++i)
        if ((nWanted & ~nToRead & (1u << i)) != 0)
            anValue[i] = pass.anValue[i];
    if (nToRead == 0)
        return;
    const CString strFile = pDoc != nullptr ? pDoc->strGetCodeFile() : CString();
    for (int i = 0; i < nAnswers; ++i)
        if ((nToRead & (1u << i)) != 0)
            anValue[i] = nRead(g_aQuestions[i].pszSection, g_aQuestions[i].pszKey, 0, strFile);
    if (pass.nPasses == 0 || pDoc == nullptr || !bIsProfileCacheOn() || CMemoryMapHandler::IsHandlerRunning())
        return;
    if (!bKept)
    {
        pass.nKnown = 0;
        pass.pDoc = nullptr;
        pass.bMissing = bIsProfileHeldMissing(strFile) != FALSE;
        pass.token = pass.bMissing ? KvHeldProfileToken {} : KvGetHeldProfileToken(strFile);
        if (!pass.bMissing && pass.token.pProfile == nullptr)
            return;
        pass.pDoc = pDoc;
        pass.nCode = pDoc->eDesignCode;
        pass.strFile = strFile;
    }
    for (int i = 0; i < nAnswers; ++i)
        if ((nToRead & (1u << i)) != 0)
            pass.anValue[i] = anValue[i];
    pass.nKnown |= nToRead;
}

int nActiveAnswer(EAnswer eAnswer)
{
    int anValue[nAnswers] = {};
    vAskActive(1u << eAnswer, anValue);
    return anValue[eAnswer];
}

bool bGableWindHeldByUpdate(bool& bGableWind)
{
    // Truss comparisons ask this many times during a model update, which
    // reads the file once at its start.
    const CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || !pDoc->bIsUpdateRunning())
        return false;
    bGableWind = pDoc->m_bCachedGableWind != 0;
    return true;
}
} // namespace kvcodefile

CCodeFileAnswersPass::CCodeFileAnswersPass() { ++kvcodefile::t_pass.nPasses; }

CCodeFileAnswersPass::~CCodeFileAnswersPass()
{
    if (--kvcodefile::t_pass.nPasses == 0)
        vForgetCodeFileAnswers();
}

void vForgetCodeFileAnswers()
{
    kvcodefile::t_pass.nKnown = 0;
    kvcodefile::t_pass.pDoc = nullptr;
    kvcodefile::t_pass.pHolder = nullptr;
}

void vNoteCodeFileHoldStands(const CKapDoc* pDoc, const CString& strFile)
{
    kvcodefile::SPassAnswers& pass = kvcodefile::t_pass;
    if (pass.nPasses > 0 && pDoc == pass.pDoc && strFile == pass.strFile)
        pass.pHolder = pDoc;
}

bool bCodeFileHoldStands(const CKapDoc* pDoc)
{
    const kvcodefile::SPassAnswers& pass = kvcodefile::t_pass;
    return pDoc == pass.pHolder && kvcodefile::bKeptStandsFor(pass, pDoc);
}

CString strGetActiveCodeFile()
{
    const CKapDoc* pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->strGetCodeFile() : CString();
}

bool bCodeIsSteel(const CString& strCodeFile) { return kvcodefile::nRead("ZOL", "Steel", 0, strCodeFile) == 1; }
bool bCodeHasDeadUplift(const CString& strCodeFile) { return kvcodefile::bRead("Code", "DeadUplift", strCodeFile); }
bool bCodeHasDeadUplift() { return kvcodefile::nActiveAnswer(kvcodefile::AnswerDeadUplift) != 0; }
bool bCodeHasManLoad(const CString& strCodeFile) { return kvcodefile::bRead("Code", "ManLoadActive", strCodeFile); }
bool bCodeHasPlateStaticModel(const CString& strCodeFile)
{
    return kvcodefile::bRead("Code", "PlateStaticModel", strCodeFile);
}
bool bCodeHasWindOnOverhang(const CString& strCodeFile)
{
    return kvcodefile::bRead("Code", "WindOnOverhangActive", strCodeFile);
}

int nCodeWindOnOverhangDefault(const CString& strCodeFile)
{
    if (!bCodeHasWindOnOverhang(strCodeFile))
        return 0;
    return kvcodefile::nRead("Code", "WindOnOverhangDefault", 1, strCodeFile);
}

bool bCodeShowsBuildingDimensions(const CString& strCodeFile)
{
    return kvcodefile::bRead("BuildingDimensions", "Show", strCodeFile);
}

bool bCodeHasFullBuildingDimensions(const CString& strCodeFile)
{
    const int nType = kvcodefile::nRead("BuildingDimensions", "Type", 0, strCodeFile);
    return bCodeShowsBuildingDimensions(strCodeFile) && nType != 2 && nType != 3;
}

int nGetCodeBuildingTypeShow(const CString& strCodeFile) { return kvcodefile::nRead("BuildingType", "Show", 0, strCodeFile); }
int nGetCodeBuildingTypeShow() { return kvcodefile::nActiveAnswer(kvcodefile::AnswerBuildingTypeShow); }
int nGetCodeBuildingTypeDefault(const CString& strCodeFile)
{
    return kvcodefile::nRead("BuildingType", "Default", -1, strCodeFile);
}
bool bCodeHasDurations(const CString& strCodeFile) { return kvcodefile::bRead("Durations", "Active", strCodeFile); }
int nGetCodeSnowDuration(const CString& strCodeFile) { return kvcodefile::nRead("Durations", "Snow", -1, strCodeFile); }
int nGetCodeWindDuration(const CString& strCodeFile) { return kvcodefile::nRead("Durations", "Wind", -1, strCodeFile); }
int nGetCodeSnowZoneDefault(const CString& strCodeFile) { return kvcodefile::nRead("SnowZone", "Default", -1, strCodeFile); }
int nGetCodeSplicePinDefault(const CString& strCodeFile) { return kvcodefile::nRead("SplicePin", "Default", 0, strCodeFile); }
bool bCodeHasGableWind()
{
    bool bGableWind = false;
    if (kvcodefile::bGableWindHeldByUpdate(bGableWind))
        return bGableWind;
    return kvcodefile::nActiveAnswer(kvcodefile::AnswerGableWind) != 0;
}

bool bCodeWantsDeadLoadFactor() { return kvcodefile::nActiveAnswer(kvcodefile::AnswerDeadFactor) == 1; }

SCodeUpliftAndGableWind CodeUpliftAndGableWind()
{
    using namespace kvcodefile;
    SCodeUpliftAndGableWind rules;
    const bool bHeld = bGableWindHeldByUpdate(rules.bGableWind);
    int anValue[nAnswers] = {};
    vAskActive((1u << AnswerDeadUplift) | (bHeld ? 0u : 1u << AnswerGableWind), anValue);
    rules.bDeadUplift = anValue[AnswerDeadUplift] != 0;
    if (!bHeld)
        rules.bGableWind = anValue[AnswerGableWind] != 0;
    return rules;
}

bool bReadCodeGableWind() { return kvcodefile::bRead("WindLoad", "GableWind", strGetActiveCodeFile()); }

void vGetCodeSplicePinTypes(CArray<int, int>& aTypes)
{
    const CString strList = strGetProfileString("SplicePin", "Types", "", strGetActiveCodeFile());
    if (strList.IsEmpty())
        return;
    int nStart = 0;
    while (nStart <= strList.GetLength())
    {
        int nComma = strList.Find(',', nStart);
        if (nComma < 0)
            nComma = strList.GetLength();
        aTypes.Add(atoi(strList.Mid(nStart, nComma - nStart)));
        nStart = nComma + 1;
    }
}

bool bGetZolJobFolder(CString& strFolder)
{
    strFolder = kvcodefile::strZolFolderOfCode("ZOL3");
    return true;
}

bool bGetZolSystemFolder(CString& strFolder)
{
    strFolder = kvcodefile::strZolFolderOfCode("ZOL2");
    return true;
}

bool bGetZolBaseSystemFolder(CString& strFolder)
{
    strFolder = kvcodefile::strEndingInBackslash(strGetZolSetting("ENV", "ZOL2", ""));
    return true;
}
