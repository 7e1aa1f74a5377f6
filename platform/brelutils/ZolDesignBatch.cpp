/*
 * Flattens the nested lists of commands and entries into one text, asking each command for copies
 * of its entries in the order they were added.
 */
#include "platform/brelutils/ZolDesignBatch.h"

CZolTagDesign::CZolTagDesign(const CString& strName, bool bAnalyseOnly, int nIndependent, const CString& strShared)
    : m_strName(strName), m_bAnalyseOnly(bAnalyseOnly), m_nIndependent(nIndependent), m_strShared(strShared)
{
}

CZolTagDesign CZolDesignCommand::GetTagDesign(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return CZolTagDesign();
    return m_aTags[size_t(nIndex)];
}

CString CZolDesignBatch::EncodeString() const
{
    CString strText;
    for (size_t c = 0; c < m_aCommands.size(); ++c)
    {
        // Separators go before all items but the first, so the text has no trailing one; a command
        // without entries leaves an empty line.
        if (c > 0)
            strText += "\r\n";
        const CZolDesignCommand& command = m_aCommands[c];
        for (int i = 0; i < command.GetCount(); ++i)
        {
            const CZolTagDesign tag = command.GetTagDesign(i);
            CString strEntry;
            // An entry T1, analysed only, with independent 1 and nothing shared gives "T1,1,1,".
            strEntry.Format("%s,%d,%d,%s", (LPCTSTR)tag.GetName(), tag.IsAnalyseOnly() ? 1 : 0, tag.GetIndependent(),
                            (LPCTSTR)tag.GetShared());
            if (i > 0)
                strText += "|";
            strText += strEntry;
        }
    }
    return strText;
}
