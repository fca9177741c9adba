#include "shell/color_setup.h"

#include "data/setup_line.h"

#include "kit/kit.h"
#include "ui/attributes.h"
#include "ui/dialogs.h"
#include "shell/handlers.h"

namespace {

constexpr int kOriginalColors = 8;
constexpr int kSampleRow = 4;

struct Choice {
    const char* text;   // as wide as the bar
    int letter;
    ATTRIB* attr;       // null for "Original Colors"
};

const Choice* Choices() {
    static const Choice kChoices[8] = {
        {"Border             ", 'B', &attrs.borders},
        {"Window Text        ", 'W', &attrs.windows},
        {"Selection Character", 'C', &attrs.Qsel},
        {"Non-Selectable Text", 'N', &attrs.nosel},
        {"Selection Bar      ", 'B', &attrs.bars},
        {"Description Text   ", 'D', &attrs.desc},
        {"Input Field Text   ", 'I', &attrs.field},
        {"Original Colors    ", 'O', nullptr},
    };
    return kChoices;
}

void TitleKeyWindow() { wtitle(" Key Definitions ", TLEFT, attrs.borders.attr); }

// What the key window shows after each change of colour `tag` (1 to 7).
void ShowSample(int tag) {
    const int w = attrs.windows.attr;
    switch (tag) {
    case 1:
        wchgattr(attrs.borders.attr, w);
        TitleKeyWindow();
        break;
    case 2:
        wchgattr(attrs.borders.attr, w);
        break;
    case 3:
        wprints(kSampleRow, 1, attrs.Qsel.attr, "S");
        wprints(kSampleRow, 2, w, "election Character");
        break;
    case 4:
        wprints(kSampleRow, 1, attrs.nosel.attr, "Non-Selectable Text");
        break;
    case 5:
        wprints(kSampleRow, 1, attrs.bars.attr, "Selection Bar");
        break;
    case 6:
        wprints(kSampleRow, 1, attrs.desc.attr, "Description Text");
        break;
    case 7:
        wprints(kSampleRow, 1, attrs.field.attr, "Input Field Text");
        break;
    default:
        break;
    }
}

// The key window for colour `tag`: Up and Down step it until Esc.
void EditColor(int tag) {
    ATTRIB& a = *Choices()[tag - 1].attr;
    const int window = OpenWindow(15, 15, 21, 45, BOX_DOUBLE, attrs.borders.attr,
                                  attrs.windows.attr, 1);
    if (window == 0) return;
    TitleKeyWindow();
    whline(3, 0, 30, BOX_DOUBLE, attrs.borders.attr);
    wprints(0, 1, attrs.windows.attr, "Foreground - Up Arrow");
    wprints(1, 1, attrs.windows.attr, kBackgroundKeyLine);
    wprints(2, 1, attrs.windows.attr, "<Escape> to Exit");
    // Esc here means "done with this colour", whatever the menus would make of it.
    wsetesc(false);
    for (;;) {
        const int keycode = getxch();
        if (keycode == key::Up) {
            a.attr = StepForeground(a.attr);
            ShowSample(tag);
        } else if (keycode == key::Down) {
            a.attr = StepBackground(a.attr);
            ShowSample(tag);
        } else if (keycode == key::Esc) {
            break;
        }
    }
    wclosewin(window);
    wsetesc(true);
    // Keys typed while the colours changed are not meant for the menu.
    kbclear();
}

}  // namespace

std::uint16_t StepForeground(std::uint16_t attr) {
    return static_cast<std::uint16_t>((attr & ~0x000Fu) | ((attr + 1u) & 0x000Fu));
}

std::uint16_t StepBackground(std::uint16_t attr) {
    return static_cast<std::uint16_t>((attr & ~0x0070u) | ((attr + 0x10u) & 0x0070u));
}

void RestoreOriginalColors() {
    for (int i = 0; i < 7; ++i) StoredColor(i)->attr = kDefaultStoredColors[i];
}

void SetColors(int row, int col, int boxtype) {
    const int window = OpenWindow(row, col, row + 9, col + 22, boxtype, attrs.borders.attr,
                                  attrs.windows.attr, 1);
    if (window == 0) return;
    for (;;) {
        // Drawn again after each colour, so the menu shows the new colours.
        wactiv(window);
        wchgattr(attrs.borders.attr, attrs.windows.attr);
        wtitle(" Set-up Menu ", TLEFT, attrs.borders.attr);
        wmenubegc();
        const Choice* choices = Choices();
        for (int i = 0; i < 8; ++i)
            wmenuitem(i, 1, choices[i].text, choices[i].letter, i + 1, 0, nullptr, 0);
        wmenuend(0, M_VERT | M_SAVE, 19, 0, attrs.windows.attr, attrs.Qsel.attr,
                 attrs.nosel.attr, attrs.bars.attr);
        const int selection = wmenuget();
        if (selection < 1 || selection > kOriginalColors) break;
        if (selection == kOriginalColors) {
            RestoreOriginalColors();
            break;
        }
        EditColor(selection);
    }
    wclosewin(window);
}

void ColorSetup() {
    SetColors(10, 35, BOX_DOUBLE);
    // Every menu closes after this entry and the tree is built anew in the new
    // colours; these keys open Options and Set-up again and move the bar from
    // "Points Equivalents" to "Screen Colors".
    kbput('O');
    kbput('S');
    kbput(key::Down);
    kbput(key::Down);
}
