// What an entry is used for, as the foreign formats' programs are told it:
// the kind its use's first word names, the demodulator and the modulation.
#include "bands/files/entry_uses.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tavrimon::plans {
namespace {

TEST(EntryUses, TakeTheKindOfTheUseNamedFirst) {
  struct Case {
    std::string_view use;
    std::string_view kind;
  };
  // Words that name no kind are skipped until one does: "80m CW/Data Ham Band" is CW, and
  // "Continuous-duty IBP" is beacons. Later words don't override it, so "Digimode except packet"
  // stays with digital modes. With no known word, or no text, the kind is "other".
  for (const Case& c : std::vector<Case>{
           {"Phone; CW", "phone"},
           {"Digimode except packet; Phone; CW", "digital modes"},
           {"CW; Contest preferred segment CW", "CW"},
           {"SSB/CW calling freq.", "phone"},
           {"Continuous-duty IBP", "beacons"},
           {"Satelite", "satellites and moonbounce"},
           {"Emergency traffic", "other"},  // "eme" is a whole word only
           {"FM Packet radio 25 KHz", "FM and repeaters"},
           {"Packet-Radio duplex", "packet radio"},
           {"80m CW/Data Ham Band", "CW"},
           {"Broadcast 49m", "broadcast"},
           {"", "other"},
       }) {
    EXPECT_EQ(useKindOf(c.use).name, c.kind) << c.use;
  }
}

TEST(EntryUses, TuneByTheFilesModeElseByTheUseOnTheSidebandOfTheBand) {
  // The same use, phone, gives LSB at 3.6 MHz and USB at 14 MHz. Digimodes get USB even at 7 MHz,
  // where the sideband rule for phone does not apply.
  EXPECT_EQ(demodulatorOf(Segment{3'600'000, 3'650'000, "Phone; CW", {}}), "LSB");
  EXPECT_EQ(demodulatorOf(Segment{14'125'000, 14'300'000, "Phone; CW", {}}), "USB");
  EXPECT_EQ(demodulatorOf(Segment{7'040'000, 7'045'000, "Digimode", {}}), "USB");
  EXPECT_EQ(demodulatorOf(Segment{145'000'000, 145'200'000, "Repeater input", {}}), "NFM");
  // The file's own mode outranks the use, and its case does not matter.
  EXPECT_EQ(demodulatorOf(Segment{1, 2, "Phone", {}, {"wfm"}}), "WFM");
  EXPECT_EQ(demodulatorOf(Segment{1, 2, "CW", {}, {"DIGI"}}), "USB");  // the mode first
  EXPECT_EQ(usualStep("NFM"), 12'500U);
}

TEST(EntryUses, KeyASingleFrequencyByTheModulationItsModeOrUseNames) {
  struct Case {
    SingleFrequency single;
    std::string_view modulation;
  };
  // The mode is tried before the use, and SSTV shows the difference: as a mode it is kept, as a
  // use it becomes the band's sideband. An empty answer means that no modulation can be given.
  for (const Case& c : std::vector<Case>{
           {{7'074'000, "", {}, "FT8"}, "ft8"},
           {{3'690'000, "SSB calling frequency", {}}, "lsb"},
           {{14'230'000, "Calling frequency SSTV & FAX", {}}, "usb"},
           {{145'500'000, "FM calling frequency", {}}, "nfm"},
           {{14'100'000, "IBP", {}}, "cw"},
           {{144'800'000, "Packet radio", {}}, "packet"},
           {{1'838'000, "", {}, "psk31"}, "bpsk31"},
           {{1'838'000, "", {}, "DSB"}, ""},        // a mode OpenWebRX has no modulation for
           {{14'230'000, "", {}, "sstv"}, "sstv"},  // OpenWebRX+'s, as its file has it
           {{14'230'000, "SSTV", {}}, "usb"},       // named only by the use: OpenWebRX's
           {{144'175'000, "Micro wave talkback", {}}, ""},
       }) {
    EXPECT_EQ(modulationOf(c.single), c.modulation) << c.single.use << c.single.mode;
  }
}

TEST(EntryUses, ColourBySdrppTypeTheTypesItsTableHas) {
  EXPECT_EQ(sdrppTypeOf("Broadcast"), "broadcast");
  EXPECT_EQ(sdrppTypeOf("military"), "military");
  EXPECT_EQ(sdrppTypeOf("Air band"), "aviation");
  // A use that points to no other type in the table falls to "amateur".
  EXPECT_EQ(sdrppTypeOf("X band working"), "amateur");
  // A segment's own colour is passed on unchanged. Without one, the colour of its use's kind is
  // taken.
  EXPECT_EQ(colourOf(Segment{1, 2, "CW", {}, {}, 0, {}, 0, "#123456"}), "#123456");
  EXPECT_EQ(colourOf(Segment{1, 2, "CW", {}}), useKindOf("CW").colour);
}

}  // namespace
}  // namespace tavrimon::plans
