// The system-truss input of a member: a standard shape by its parameters,
// from which the design program builds the truss itself.
#include "truss/Truss.h"

#include "runtime/Profile.h"
#include "trussdata/RDesignFileText.h"

#include <utility>

namespace
{
// Writes a member's system-truss parameters as keys of one design-file section, whose name is
// looked up by this id. The Active key tells whether a shape is set; the dimensions, flags,
// pitches and optional name follow only when one is.
constexpr UINT nSystemTrussSection = 64706;
}

void CRTruss::vWriteSystemTrussInput(LPCTSTR pszFile)
{
    const CString& strSection = strDesignText(nSystemTrussSection);
    // A negative family means no shape is set: only Active is written, and keys an earlier write
    // left in the section are not touched here.
    if (m_nSystemFamily < 0)
    {
        bWriteProfileString(strSection, "Active", "0", pszFile);
        return;
    }
    // Family 100 is the design program's own free shape.
    bWriteProfileString(strSection, "Active", m_nSystemFamily == 100 ? "2" : "1", pszFile);
    bWriteDesignFormat(strSection, "Family", pszFile, "%d", m_nSystemFamily);
    // The pair's double type matters, because each value goes to a %f format, which must receive a
    // double. StubL and StubR come from m_dEndLength, not from an m_dSys field.
    const std::pair<LPCTSTR, double> aReals[] = {
        {"Span", m_dSysSpan},           {"PitchL", m_dSysPitchL},           {"PitchR", m_dSysPitchR},
        {"OverhangL", m_dSysOverhangL}, {"OverhangR", m_dSysOverhangR},     {"HeelHeightL", m_dSysHeelHeightL},
        {"HeelHeightR", m_dSysHeelHeightR}, {"SupWidthL", m_dSysSupWidthL}, {"SupWidthR", m_dSysSupWidthR},
        {"CantL", m_dSysCantL},         {"CantR", m_dSysCantR},             {"StubL", m_dEndLength[0]},
        {"StubR", m_dEndLength[1]},     {"HornL", m_dSysHornL},             {"HornR", m_dSysHornR},
        {"ReturnSpan", m_dSysReturnSpan}};
    for (const auto& [pszKey, d] : aReals)
        bWriteDesignFormat(strSection, pszKey, pszFile, "%f", d);
    const std::pair<LPCTSTR, int> aFlags[] = {
        {"ExtBCL", m_bSysExtBCL},           {"ExtBCR", m_bSysExtBCR},           {"FrenchHeelL", m_bSysFrenchHeelL},
        {"FrenchHeelR", m_bSysFrenchHeelR}, {"OverhangSupL", m_bSysOverhangSupL}, {"OverhangSupR", m_bSysOverhangSupR}};
    for (const auto& [pszKey, n] : aFlags)
        bWriteDesignFormat(strSection, pszKey, pszFile, "%i", n);
    bWriteDesignFormat(strSection, "PitchBCL", pszFile, "%f", m_dSysPitchBCL);
    bWriteDesignFormat(strSection, "PitchBCR", pszFile, "%f", m_dSysPitchBCR);
    // An empty name writes no key at all, rather than an empty value.
    if (!m_strSystemTruss.IsEmpty())
        bWriteProfileString(strSection, "SystemTruss", m_strSystemTruss, pszFile);
}
