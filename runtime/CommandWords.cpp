#include "runtime/CommandWords.h"

#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"

void vSplitCommandWords(const CString& strText, CStringArray& arWords)
{
    CString strWord;
    bool bInWord = false;
    bool bQuoted = false;
    for (int i = 0; i < strText.GetLength(); ++i)
    {
        const char c = strText[i];
        if (c == '"')
        {
            bQuoted = !bQuoted;
            bInWord = true;  // "" is an empty word of its own
            continue;
        }
        if (c == ' ' && !bQuoted)
        {
            if (bInWord)
                arWords.Add(strWord);
            strWord.Empty();
            bInWord = false;
            continue;
        }
        strWord += c;
        bInWord = true;
    }
    if (bInWord)
        arWords.Add(strWord);
}
