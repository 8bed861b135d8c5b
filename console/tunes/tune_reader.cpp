#include "console/tunes/tune_reader.h"

#include <array>
#include <cstdint>

#include "console/screen/illegal_function_call.h"

namespace tavrimon {

namespace {

// The pitches of octave 6 in Hz, C to B; lower octaves halve them.
constexpr std::array<std::uint32_t, 12> kTopOctaveHz = {4186, 4435, 4699, 4978, 5274, 5588,
                                                        5920, 6272, 6645, 7040, 7459, 7902};

constexpr int kTopOctave = 6;
constexpr int kSemitonesPerOctave = 12;
constexpr int kMaxDigits = 4;
constexpr int kMaxNoteNumber = 84;
constexpr int kMaxLength = 64;
constexpr int kMinTempo = 32;
constexpr int kMaxTempo = 255;
// Units per whole note at one quarter note a minute; a unit is 1/400 s.
constexpr std::uint32_t kUnitsPerWholeAtTempoOne = 96000;
constexpr std::uint32_t kMaxUnits = 65535;
constexpr std::uint32_t kMaxTicks = 65535;
constexpr int kEnd = -1;

// A note letter's semitone from C, and which accidentals it accepts.
struct NoteLetter {
  int semitone;
  bool takesSharp;
  bool takesFlat;
};

// Indexed by letter, A to G.
constexpr std::array<NoteLetter, 7> kNoteLetters = {{
    {9, true, true},    // A
    {11, false, true},  // B
    {0, true, false},   // C
    {2, true, true},    // D
    {4, false, true},   // E
    {5, true, false},   // F
    {7, true, true},    // G
}};

bool isDigit(int c) {
  return c >= '0' && c <= '9';
}

int upperCase(unsigned char c) {
  return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

[[noreturn]] void fail() {
  throw IllegalFunctionCall();
}

// The tone-clock divisor of a semitone in an octave, from the top-octave pitch
// halved (6 - octave) times and rounded half up.
std::uint16_t divisorOf(int semitone, int octave) {
  const std::uint32_t top = kTopOctaveHz[static_cast<std::size_t>(semitone)];
  const int shift = kTopOctave - octave;
  const std::uint32_t nominal = shift == 0 ? top : (top >> shift) + ((top >> (shift - 1)) & 1U);
  return static_cast<std::uint16_t>(kToneClockHz / nominal);
}

// A stretch of units as ticks: one and a half ticks a unit, at most 65535.
std::uint16_t ticksOf(std::uint32_t units) {
  const std::uint32_t ticks = units + units / 2;
  return static_cast<std::uint16_t>(ticks > kMaxTicks ? kMaxTicks : ticks);
}

// Units of a note, rest or pause of 1/length of a whole note; 0 for length 0.
std::uint32_t unitsOf(int length, int tempo) {
  if (length == 0) return 0;
  return kUnitsPerWholeAtTempoOne / static_cast<std::uint32_t>(tempo * length);
}

class TuneReader;

// A command other than the note letters, read after its letter.
struct Command {
  int letter;
  void (TuneReader::*read)();
};

class TuneReader {
 public:
  TuneReader(std::string_view tune, TuneSettings& settings, ToneEntryQueue& queue)
      : tune_(tune), settings_(settings), queue_(queue) {}

  void readAll() {
    while (peek() != kEnd) readCommand();
  }

 private:
  int peek();
  bool accept(int c);
  void readCommand();
  void readNote(int letter);
  int readAccidental(const NoteLetter& letter);
  void readNoteNumber();
  void readPause();
  void readOctave();
  void readLength();
  void readTempo();
  void lowerOctave();
  void raiseOctave();
  void readMode();
  int readDigits();
  int readArgument(int low, int high);
  std::uint32_t readDots(std::uint32_t units);
  void acceptSemicolon() { accept(';'); }
  void placeNote(std::uint32_t units, std::uint16_t divisor);
  void placeSilence(std::uint32_t units);

  static constexpr std::array<Command, 8> kCommands = {{
      {'N', &TuneReader::readNoteNumber},
      {'P', &TuneReader::readPause},
      {'O', &TuneReader::readOctave},
      {'L', &TuneReader::readLength},
      {'T', &TuneReader::readTempo},
      {'<', &TuneReader::lowerOctave},
      {'>', &TuneReader::raiseOctave},
      {'M', &TuneReader::readMode},
  }};

  std::string_view tune_;
  std::size_t pos_ = 0;
  TuneSettings& settings_;
  ToneEntryQueue& queue_;
};

// Skips blanks and tabs; returns the next character in capitals, or kEnd.
int TuneReader::peek() {
  while (pos_ < tune_.size() && (tune_[pos_] == ' ' || tune_[pos_] == '\t')) ++pos_;
  if (pos_ == tune_.size()) return kEnd;
  return upperCase(static_cast<unsigned char>(tune_[pos_]));
}

// Takes the next character if it is `c`.
bool TuneReader::accept(int c) {
  if (peek() != c) return false;
  ++pos_;
  return true;
}

void TuneReader::readCommand() {
  const int c = peek();
  ++pos_;
  if (c >= 'A' && c <= 'G') return readNote(c);
  for (const Command& command : kCommands) {
    if (command.letter == c) return (this->*command.read)();
  }
  fail();
}

// A note letter with its optional accidental, length (0 for the default
// length) and then either a ";" or dots.
void TuneReader::readNote(int letter) {
  const NoteLetter& note = kNoteLetters[static_cast<std::size_t>(letter - 'A')];
  const int semitone = note.semitone + readAccidental(note);
  int noteLength = 0;
  if (isDigit(peek())) {
    noteLength = readDigits();
    if (noteLength > kMaxLength) fail();
  }
  if (noteLength == 0) noteLength = settings_.defaultLength;
  std::uint32_t units = unitsOf(noteLength, settings_.tempo);
  if (!accept(';')) units = readDots(units);
  placeNote(units, divisorOf(semitone, settings_.octave));
}

// Reads "#" or "+" (+1), "-" (-1) or nothing (0), refusing those the letter lacks.
int TuneReader::readAccidental(const NoteLetter& letter) {
  if (accept('#') || accept('+')) {
    if (!letter.takesSharp) fail();
    return 1;
  }
  if (accept('-')) {
    if (!letter.takesFlat) fail();
    return -1;
  }
  return 0;
}

// "N": a rest for 0, else note n counted from C of octave 0; default length.
void TuneReader::readNoteNumber() {
  const int number = readArgument(0, kMaxNoteNumber);
  std::uint32_t units = unitsOf(settings_.defaultLength, settings_.tempo);
  if (!accept(';')) units = readDots(units);
  if (number == 0) return placeSilence(units);
  const int semitone = (number - 1) % kSemitonesPerOctave;
  placeNote(units, divisorOf(semitone, (number - 1) / kSemitonesPerOctave));
}

// "P": a pause of 1/n of a whole note; "P0" places nothing.
void TuneReader::readPause() {
  const int pauseLength = readArgument(0, kMaxLength);
  std::uint32_t units = unitsOf(pauseLength, settings_.tempo);
  if (!accept(';')) units = readDots(units);
  if (pauseLength > 0) placeSilence(units);
}

void TuneReader::readOctave() {
  settings_.octave = static_cast<std::uint8_t>(readArgument(0, kTopOctave));
  acceptSemicolon();
}

void TuneReader::readLength() {
  settings_.defaultLength = static_cast<std::uint8_t>(readArgument(1, kMaxLength));
  acceptSemicolon();
}

void TuneReader::readTempo() {
  settings_.tempo = static_cast<std::uint8_t>(readArgument(kMinTempo, kMaxTempo));
  acceptSemicolon();
}

// "<" and ">" stop at the lowest and highest octave.
void TuneReader::lowerOctave() {
  if (settings_.octave > 0) --settings_.octave;
}

void TuneReader::raiseOctave() {
  if (settings_.octave < kTopOctave) ++settings_.octave;
}

// The letter after "M": articulation or foreground/background.
void TuneReader::readMode() {
  const int c = peek();
  ++pos_;
  switch (c) {
    case 'N':
      settings_.articulation = Articulation::Normal;
      break;
    case 'L':
      settings_.articulation = Articulation::Legato;
      break;
    case 'S':
      settings_.articulation = Articulation::Staccato;
      break;
    case 'F':
      settings_.background = false;
      break;
    case 'B':
      settings_.background = true;
      break;
    default:
      fail();
  }
}

// Reads a run of one to four digits; the next character must be a digit.
int TuneReader::readDigits() {
  int value = 0;
  for (int count = 0; count < kMaxDigits && isDigit(peek()); ++count) {
    value = value * 10 + (peek() - '0');
    ++pos_;
  }
  return value;
}

// The number of "N", "O", "L", "T" or "P": an optional sign, then digits,
// which must lie in [low, high].
int TuneReader::readArgument(int low, int high) {
  const bool negative = !accept('+') && accept('-');
  if (!isDigit(peek())) fail();
  const int value = negative ? -readDigits() : readDigits();
  if (value < low || value > high) fail();
  return value;
}

// Reads the dots after a duration of `units`: each adds half of the previous
// addition, and the total may not pass 65535.
std::uint32_t TuneReader::readDots(std::uint32_t units) {
  std::uint32_t total = units;
  std::uint32_t addition = units;
  while (accept('.')) {
    addition /= 2;
    total += addition;
    if (total > kMaxUnits) fail();
  }
  return total;
}

// A note's sounding entry and, if the articulation leaves one, its silent tail.
void TuneReader::placeNote(std::uint32_t units, std::uint16_t divisor) {
  std::uint32_t sounding = units;
  std::uint32_t tail = 0;
  if (settings_.articulation == Articulation::Normal) {
    sounding = units * 7 / 8;
    tail = units / 8;
  } else if (settings_.articulation == Articulation::Staccato) {
    sounding = units * 3 / 4;
    tail = units / 4;
  }
  if (sounding == 0) sounding = 1;
  queue_.place({true, ticksOf(sounding), divisor});
  if (tail > 0) queue_.place({false, ticksOf(tail), kSilentDivisor});
}

// A rest or pause: one counted silent entry, whatever the articulation.
void TuneReader::placeSilence(std::uint32_t units) {
  queue_.place({true, ticksOf(units), kSilentDivisor});
}

}  // namespace

void readTune(std::string_view tune, TuneSettings& settings, ToneEntryQueue& queue) {
  TuneReader(tune, settings, queue).readAll();
}

}  // namespace tavrimon
