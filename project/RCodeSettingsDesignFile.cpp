// The design-code settings of a truss in section "Code" of its design file,
// where the truss design program reads and may change them.
#include "project/RCodeSettings.h"

#include "kapdxf/MemoryMapHandler.h"
#include "kapdxf/ProfileExports.h"
#include "project/DesignCodeFile.h"
#include "project/DesignCodeTests.h"
#include "runtime/Profile.h"
#include "trussdata/RDesignFileText.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace kvcodedesignfile
{
// Key names of the string table.
enum : UINT
{
    IDS_SECTION_CODE = 62676,
    IDS_KEY_ACTIVE = 62679,
    IDS_KEY_SNOW = 62712,
    IDS_KEY_WIND = 62713,
    IDS_KEY_SECURITY = 62715,
    IDS_KEY_DN_INCREASE = 62716,
    IDS_SECTION_DN_INCREASE = 62939,
    IDS_KEY_CLIMATE = 63111,
};

const CString& strText(UINT nId) { return strDesignText(nId); }

// What the project's code file shows of the groups a truss exchanges.
struct SCodeShows
{
    bool bPlateModel = false;
    bool bClimate = false;
    bool bSecurity = false;
    bool bRegion = false;
    bool bExposure = false;
    bool bDNIncrease = false;
    bool bDimensions = false;
    bool bFullDimensions = false;
    bool bWindOnOverhang = false;
    bool bManLoad = false;
    bool bDurations = false;
};

bool bCodeSet(LPCTSTR lpszSection, LPCTSTR lpszKey, const CString& strCodeFile)
{
    return iGetProfileInt(lpszSection, lpszKey, 0, strCodeFile) != 0;
}

SCodeShows ReadCodeShows(const CString& strCodeFile, const CString& strDNSection)
{
    SCodeShows s;
    s.bPlateModel = bCodeHasPlateStaticModel(strCodeFile);
    s.bClimate = bCodeSet("KK", "Show", strCodeFile);
    s.bSecurity = bCodeSet("SK", "Show", strCodeFile);
    s.bRegion = bCodeSet("REGION", "SHOW", strCodeFile);
    s.bExposure = bCodeSet("EXPOSURE", "SHOW", strCodeFile);
    s.bDNIncrease = bCodeSet(strDNSection, "Show", strCodeFile);
    s.bDimensions = bCodeShowsBuildingDimensions(strCodeFile);
    s.bFullDimensions = s.bDimensions && bCodeHasFullBuildingDimensions(strCodeFile);
    s.bWindOnOverhang = bCodeHasWindOnOverhang(strCodeFile);
    s.bManLoad = bCodeHasManLoad(strCodeFile);
    s.bDurations = bCodeHasDurations(strCodeFile);
    return s;
}

// Every truss of a house asks the same code file the same questions, and
// nothing between two trusses changes it: while the profile cache holds the
// file, the answers are asked again only once its token says the cache
// holds other keys (another parse, a write through the cache). A file read
// from the disk is asked every time: another program may write it between
// two trusses.
SCodeShows CodeShows(const CString& strCodeFile, const CString& strDNSection)
{
    struct SHeldShows
    {
        bool bKept = false;
        CString strFile;
        CString strDNSection;
        KvHeldProfileToken token;
        SCodeShows shows;
    };
    thread_local SHeldShows t_held;
    if (!bIsProfileCacheOn() || CMemoryMapHandler::IsHandlerRunning())
        return ReadCodeShows(strCodeFile, strDNSection);
    // Held as not there, the file answers every question with its default
    // until it is written or read again.
    if (bIsProfileHeldMissing(strCodeFile))
        return SCodeShows {};
    const KvHeldProfileToken token = KvGetHeldProfileToken(strCodeFile);
    if (token.pProfile == nullptr)
        return ReadCodeShows(strCodeFile, strDNSection);
    SHeldShows& h = t_held;
    if (h.bKept && h.token == token && h.strFile == strCodeFile && h.strDNSection == strDNSection)
        return h.shows;
    const SCodeShows shows = ReadCodeShows(strCodeFile, strDNSection);
    h.bKept = KvGetHeldProfileToken(strCodeFile) == token;
    h.strFile = strCodeFile;
    h.strDNSection = strDNSection;
    h.token = token;
    h.shows = shows;
    return shows;
}

// One direction of the exchange over one design file.
// Keys are taken as texts: most are literals, each made into a string at
// every call of every truss otherwise.
class CExchange
{
public:
    CExchange(bool bWrite, LPCTSTR pszDesignFile, CProfileSectionWrites* pWrites)
        : m_bWrite(bWrite), m_pszFile(pszDesignFile), m_strSection(strText(IDS_SECTION_CODE)), m_pWrites(pWrites)
    {
        if (bWrite && m_pWrites == nullptr)
            m_pWrites = &m_writes.emplace(pszDesignFile);
    }

    bool bHas(LPCTSTR lpszKey) const { return bProfileKeyExists(m_strSection, lpszKey, m_pszFile); }
    // A key's number where the key is there, as bHas tells it (a read with
    // two defaults that differ), from the first of those reads: every truss
    // reads its loads so, and a third read of the same key gave nothing new.
    bool bGetPresentNumber(LPCTSTR lpszKey, double& d) const
    {
        SKeyText text;
        const LPCTSTR psz = pszGet(lpszKey, "tmp1", text);
        if (std::strcmp(psz, "tmp1") == 0)
        {
            SKeyText other;
            if (std::strcmp(pszGet(lpszKey, "tmp2", other), "tmp2") == 0)
                return false;
        }
        d = dReadAtof(psz);
        return true;
    }

    void vPutInt(LPCTSTR lpszKey, int n) { m_pWrites->vAddInt(m_strSection, lpszKey, n); }
    void vPutDouble(LPCTSTR lpszKey, double d) { m_pWrites->vAddDouble(m_strSection, lpszKey, d); }
    void vPutText(LPCTSTR lpszKey, LPCTSTR lpszValue) { m_pWrites->vAdd(m_strSection, lpszKey, lpszValue); }
    int nGetInt(LPCTSTR lpszKey, int nDefault) const
    {
        return iGetProfileInt(m_strSection, lpszKey, nDefault, m_pszFile);
    }
    // A key's text read as strGetProfileString reads it, of the same size,
    // into the caller's room: every value read so is looked at once and
    // let go, and a string made of each cost more than the look.
    struct SKeyText
    {
        char sz[4096];
    };
    LPCTSTR pszGet(LPCTSTR lpszKey, LPCTSTR lpszDefault, SKeyText& text) const
    {
        text.sz[0] = '\0';
        nGetProfileString(m_strSection, lpszKey, lpszDefault, text.sz, int(sizeof text.sz), m_pszFile);
        text.sz[sizeof text.sz - 1] = '\0';
        return text.sz;
    }
    double dGet(LPCTSTR lpszKey, LPCTSTR lpszDefault) const
    {
        SKeyText text;
        return dReadAtof(pszGet(lpszKey, lpszDefault, text));
    }

    // A 16-bit or 32-bit field written "%d" and read with a default.
    template <class T>
    void vInt(LPCTSTR lpszKey, T& value, int nDefault)
    {
        if (m_bWrite)
            vPutInt(lpszKey, int(value));
        else
            value = T(nGetInt(lpszKey, nDefault));
    }

    // As vInt, counting a read value that differs from the held one.
    void vComparedInt(LPCTSTR lpszKey, int& nValue, int nDefault)
    {
        if (m_bWrite)
        {
            vPutInt(lpszKey, nValue);
            return;
        }
        const int n = nGetInt(lpszKey, nDefault);
        if (n != nValue)
            m_bChanged = true;
        nValue = n;
    }

    void vNoteChange() { m_bChanged = true; }
    bool bChanged() const { return m_bChanged; }

private:
    bool m_bWrite;
    // The caller's text of the name, not a copy: every truss of a house
    // reads its design file through one of these, under the recall of
    // that text.
    LPCTSTR m_pszFile;
    const CString& m_strSection;
    bool m_bChanged = false;
    // A write's keys, a dozen of one section with no read of the file
    // between them, go in one run when the exchange ends, or in the
    // caller's: each single write looked for the file and its section again
    // and noted its change.
    std::optional<CProfileSectionWrites> m_writes;
    CProfileSectionWrites* m_pWrites;
};
} // namespace kvcodedesignfile

bool CRCodeSettings::bExchangeDesignFile(bool bWrite, LPCTSTR pszDesignFile, const CString& strCodeFile,
                                         CProfileSectionWrites* pWrites)
{
    using namespace kvcodedesignfile;
    CExchange x(bWrite, pszDesignFile, pWrites);
    const SCodeShows code = CodeShows(strCodeFile, strText(IDS_SECTION_DN_INCREASE));
    const int nCode = nResolveDesignCode(-2);

    // 1. What the design program needs whether or not the code data apply.
    const CString& strActive = strText(IDS_KEY_ACTIVE);
    if (bWrite)
    {
        x.vPutText(strActive, m_bActive ? "1" : "0");
        x.vPutInt("NS_Altitude", m_nAltitude);
        x.vPutInt("NS_LastSystem", m_nLastSystem);
        CString strLine;
        strLine.Format("%d,%d", m_nSnowLine1, m_nSnowLine2);
        x.vPutText("NS_SnowLine", strLine);
    }
    else
    {
        m_bActive = x.nGetInt(strActive, 0) != 0;
        const int nAltitude = x.nGetInt("NS_Altitude", -1);
        if (nAltitude > 0)
            m_nAltitude = nAltitude;
        m_nLastSystem = x.nGetInt("NS_LastSystem", -1);
        CExchange::SKeyText text;
        const LPCTSTR pszLine = x.pszGet("NS_SnowLine", "-1", text);
        const int nFirst = atoi(pszLine);
        // The second number is read where it lies: a copy of the rest for
        // it would be one more string per truss.
        const char* pComma = std::strchr(pszLine, ',');
        const int nSecond = pComma != nullptr ? atoi(pComma + 1) : nFirst;
        if (nFirst >= 0)
            m_nSnowLine1 = nFirst;
        if (nSecond >= 0)
            m_nSnowLine2 = nSecond;
    }
    if (code.bPlateModel)
        x.vInt("PlateModel", m_nPlateModel, -1);

    // 2. An inactive truss takes nothing more from the design program.
    if (!bWrite && !m_bActive)
        return false;

    // 3.
    if (nCode == 15)
    {
        if (bWrite)
            x.vPutInt("SA_AutoTCLive", m_bTopChordLive ? 1 : 0);
        else
        {
            const int n = x.nGetInt("SA_AutoTCLive", -1);
            if (n != -1)
                m_bTopChordLive = n != 0;
        }
    }

    // 4. Loads go out as whole numbers; a difference of more than 1 counts.
    const CString& strSnow = strText(IDS_KEY_SNOW);
    const CString& strWind = strText(IDS_KEY_WIND);
    if (bWrite)
    {
        x.vPutInt(strSnow, int(m_dSnow));
        x.vPutInt(strWind, int(m_dWind));
    }
    else
    {
        if (double d = 0; x.bGetPresentNumber(strSnow, d))
        {
            // The design program raises the snow load itself for an
            // automatic top-chord live load.
            if (std::fabs(d - m_dSnow) > 1 && !(nCode == 15 && m_bTopChordLive))
                x.vNoteChange();
            m_dSnow = d;
        }
        if (double d = 0; x.bGetPresentNumber(strWind, d))
        {
            if (std::fabs(d - m_dWind) > 1)
                x.vNoteChange();
            m_dWind = d;
        }
    }

    // 5. Classes and regional values the code file shows.
    if (code.bClimate)
        x.vComparedInt(strText(IDS_KEY_CLIMATE), m_nClimateClass, 2);
    if (code.bSecurity)
        x.vComparedInt(strText(IDS_KEY_SECURITY), m_nSecurityClass, 2);
    if (code.bRegion)
        x.vComparedInt("FR_Region", m_nRegion, m_nRegion);
    if (code.bExposure)
        x.vComparedInt("FR_Expose", m_nExposure, m_nExposure);

    // 6.
    if (code.bDNIncrease)
    {
        const CString& strKey = strText(IDS_KEY_DN_INCREASE);
        if (bWrite)
        {
            x.vPutDouble(strKey, m_dDNIncrease);
            if (nCode == 4)
                x.vPutDouble("MoistDiff", m_dMoistureDiff);
        }
        else
        {
            const double d = x.dGet(strKey, "");
            if (std::fabs(d - m_dDNIncrease) > 0.01)
                x.vNoteChange();
            m_dDNIncrease = d;
            if (nCode == 4)
            {
                const double dMoist = x.dGet("MoistDiff", "0");
                if (std::fabs(dMoist - m_dMoistureDiff) > 0.01)
                    x.vNoteChange();
                m_dMoistureDiff = dMoist;
            }
        }
    }

    // 7. Building dimensions, as far as the code asks for them.
    if (code.bDimensions)
    {
        const bool bFull = code.bFullDimensions;
        if (bWrite)
        {
            if (m_bDimensionsSet)
            {
                x.vPutDouble("BuildingHeight", m_dBuildingHeight);
                if (bFull)
                    x.vPutDouble("BuildingWidth", m_dBuildingWidth);
                x.vPutDouble("BuildingLength", m_dBuildingLength);
                x.vPutInt("BuildingHeightOutsideSup", m_bHeightOutsideSupport ? 1 : 0);
            }
            else
                x.vPutInt("BuildingHeight", -1);
        }
        else
        {
            if (double d = 0; x.bGetPresentNumber("BuildingHeight", d))
            {
                m_bDimensionsSet = d > -1;
                if (m_bDimensionsSet)
                    m_dBuildingHeight = d;
            }
            if (m_bDimensionsSet)
            {
                if (double d = 0; x.bGetPresentNumber("BuildingWidth", d))
                    m_dBuildingWidth = d;
                if (double d = 0; bFull && x.bGetPresentNumber("BuildingLength", d))
                    m_dBuildingLength = d;
                if (x.bHas("BuildingHeightOutsideSup"))
                    m_bHeightOutsideSupport = x.nGetInt("BuildingHeightOutsideSup", 0) != 0;
            }
        }
    }

    // 8.
    x.vInt("LoadPartDuo", m_nLoadPart, -1);
    if (nCode == 14)
        x.vInt("InsideWindD6", m_nInsideWind, 1);
    else
        x.vInt("InsideWind", m_nInsideWind, -1);

    // 9.
    if (code.bWindOnOverhang)
        x.vInt("WindOvh", m_nWindOnOverhang, -1);
    if (code.bManLoad)
        x.vInt("ManLoad", m_nManLoad, -1);
    if (code.bDurations)
    {
        if (bWrite)
        {
            x.vPutInt("SnowDuration", m_nSnowDuration);
            x.vPutInt("WindDuration", m_nWindDuration);
        }
        else
        {
            const int nSnow = x.nGetInt("SnowDuration", -1);
            const int nWind = x.nGetInt("WindDuration", -1);
            if (nSnow != -1)
                m_nSnowDuration = nSnow;
            if (nWind != -1)
                m_nWindDuration = nWind;
        }
    }
    return bWrite ? false : x.bChanged();
}
