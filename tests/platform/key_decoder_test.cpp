#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using pc::KeyDecoder;
using pc::KeyDecoderOptions;
using pc::PcKey;

PcKey ch(int c) { return PcKey{static_cast<std::uint8_t>(c), 0}; }
PcKey ext(int scan) { return PcKey{0, static_cast<std::uint8_t>(scan)}; }

std::string show(std::string_view bytes) {
  std::string s;
  for (unsigned char c : bytes) {
    if (c == 0x1B) {
      s += "ESC ";
    } else if (c < 0x20 || c >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x ", c);
      s += buf;
    } else {
      s += static_cast<char>(c);
    }
  }
  return s;
}

std::string show(const std::vector<PcKey>& keys) {
  std::string s;
  for (const PcKey& k : keys) {
    s += k.ch != 0 ? std::to_string(k.ch) : "0+" + std::to_string(k.scan);
    s += ' ';
  }
  return s;
}

// All bytes in one read, then silence long enough for any Esc to count.
std::vector<PcKey> decode(std::string_view bytes, KeyDecoderOptions o = {}) {
  KeyDecoder d(o);
  std::vector<PcKey> out;
  d.feed(bytes, 1000, out);
  d.expire(5000, out);
  EXPECT_FALSE(d.pending()) << show(bytes);
  return out;
}

struct Case {
  const char* bytes;
  std::vector<PcKey> keys;
};

void run_table(const std::vector<Case>& cases, KeyDecoderOptions o = {}) {
  for (const Case& c : cases) {
    const auto got = decode(c.bytes, o);
    EXPECT_EQ(got, c.keys) << "input: " << show(c.bytes) << "\n  got: " << show(got)
                           << "\n want: " << show(c.keys);
  }
}

TEST(KeyDecoder, SingleBytes) {
  run_table({
      {"a", {ch('a')}},
      {"Z", {ch('Z')}},
      {"~", {ch('~')}},
      {"\r", {ch(13)}},
      {"\n", {ch(10)}},          // Ctrl+J stands for Ctrl+Enter
      {"\t", {ch(9)}},
      {"\x7f", {ch(8)}},         // the erase key
      {"\x08", {ch(127)}},       // the other erase byte: Ctrl+Backspace
      {"\x15", {ch(127)}},       // Ctrl+U
      {"\x03", {ext(0)}},        // Ctrl+C is Ctrl+Break
      {"\x01\x02\x1a\x1c", {}},  // other control keys are ignored
      {"smit\rY", {ch('s'), ch('m'), ch('i'), ch('t'), ch(13), ch('Y')}},
  });
}

TEST(KeyDecoder, EraseKeySendingCtrlH) {
  KeyDecoderOptions o;
  o.erase = 0x08;
  run_table({{"\x08", {ch(8)}}, {"\x7f", {ch(127)}}}, o);
}

TEST(KeyDecoder, AltKeys) {
  run_table({
      {"\033x", {ext(45)}},
      {"\033X", {ext(45)}},
      {"\033p", {ext(25)}},
      {"\033q", {ext(16)}},
      {"\033a", {ext(30)}},
      {"\033l", {ext(38)}},
      {"\033z", {ext(44)}},
      {"\033m", {ext(50)}},
      {"\033" "1", {ext(120)}},
      {"\033" "9", {ext(128)}},
      {"\033" "0", {ext(129)}},
      {"\033-", {ext(130)}},
      {"\033=", {ext(131)}},
      {"\033;", {}},                     // Alt with a key the PC has no code for
      {"\033\r", {ch(27), ch(13)}},      // Esc, then Enter
      {"\033\x03", {ch(27), ext(0)}},    // Esc, then Ctrl+C: the break is not lost
  });
}

TEST(KeyDecoder, MetaBitWithoutUtf8) {
  KeyDecoderOptions o;
  o.utf8 = false;
  run_table({{"\xe1", {ext(30)}}, {"\xb1", {ext(120)}}, {"\xf8", {ext(45)}}, {"\xa0", {}}}, o);
}

TEST(KeyDecoder, FunctionKeys) {
  run_table({
      // xterm
      {"\033OP", {ext(59)}},
      {"\033OQ", {ext(60)}},
      {"\033OR", {ext(61)}},
      {"\033OS", {ext(62)}},
      {"\033[15~", {ext(63)}},
      {"\033[17~", {ext(64)}},
      {"\033[18~", {ext(65)}},
      {"\033[19~", {ext(66)}},
      {"\033[20~", {ext(67)}},
      {"\033[21~", {ext(68)}},
      {"\033[23~", {ext(133)}},
      {"\033[24~", {ext(134)}},
      // rxvt and PuTTY
      {"\033[11~", {ext(59)}},
      {"\033[12~", {ext(60)}},
      {"\033[13~", {ext(61)}},
      {"\033[14~", {ext(62)}},
      // Linux console
      {"\033[[A", {ext(59)}},
      {"\033[[B", {ext(60)}},
      {"\033[[E", {ext(63)}},
      {"\033[[Z", {}},
  });
}

TEST(KeyDecoder, ModifiedFunctionKeys) {
  run_table({
      {"\033[1;2P", {ext(84)}},   // Shift+F1
      {"\033[1;5P", {ext(94)}},   // Ctrl+F1
      {"\033[1;3P", {ext(104)}},  // Alt+F1
      {"\033[1;2S", {ext(87)}},   // Shift+F4
      {"\033O5Q", {ext(95)}},     // Ctrl+F2, older xterm
      {"\033[15;2~", {ext(88)}},  // Shift+F5
      {"\033[21;2~", {ext(93)}},  // Shift+F10
      {"\033[21;5~", {ext(103)}}, // Ctrl+F10
      {"\033[17;3~", {ext(109)}}, // Alt+F6
      {"\033[21;3~", {ext(113)}}, // Alt+F10
      {"\033[1;7P", {ext(104)}},  // Ctrl+Alt+F1: Alt wins
      {"\033[23;2~", {}},         // Shift+F11: no PC code
      // rxvt: F13.. as Shift+F3.., ^ for Ctrl, Esc prefix for Alt
      {"\033[25~", {ext(86)}},
      {"\033[26~", {ext(87)}},
      {"\033[28~", {ext(88)}},
      {"\033[34~", {ext(93)}},
      {"\033[11^", {ext(94)}},
      {"\033[21^", {ext(103)}},
      {"\033\033[11~", {ext(104)}},
      {"\033\033OP", {ext(104)}},
  });
}

TEST(KeyDecoder, CursorKeys) {
  run_table({
      {"\033[A", {ext(72)}},  {"\033[B", {ext(80)}},  {"\033[C", {ext(77)}},
      {"\033[D", {ext(75)}},  {"\033OA", {ext(72)}},  {"\033OB", {ext(80)}},
      {"\033OC", {ext(77)}},  {"\033OD", {ext(75)}},  {"\033[H", {ext(71)}},
      {"\033[F", {ext(79)}},  {"\033OH", {ext(71)}},  {"\033OF", {ext(79)}},
      {"\033[1~", {ext(71)}}, {"\033[4~", {ext(79)}}, {"\033[7~", {ext(71)}},
      {"\033[8~", {ext(79)}}, {"\033[5~", {ext(73)}}, {"\033[6~", {ext(81)}},
      {"\033[2~", {ext(82)}}, {"\033[3~", {ext(83)}}, {"\033[E", {ext(76)}},
      {"\033[G", {ext(76)}},  {"\033OE", {ext(76)}},  {"\033Ou", {ext(76)}},
      {"\033[Z", {ext(15)}},                         // Shift+Tab
      {"\033[1;2A", {ext(72)}}, {"\033[a", {ext(72)}},  // Shift: the plain key
      {"\033[1;3A", {}},                              // Alt+Up: no code
  });
}

TEST(KeyDecoder, CtrlCursorKeys) {
  run_table({
      {"\033[1;5D", {ext(115)}},
      {"\033[1;5C", {ext(116)}},
      {"\033[1;5F", {ext(117)}},
      {"\033[4;5~", {ext(117)}},
      {"\033[6;5~", {ext(118)}},
      {"\033[1;5H", {ext(119)}},
      {"\033[5;5~", {ext(132)}},
      {"\033Od", {ext(115)}},   // rxvt
      {"\033Oc", {ext(116)}},
      {"\033[7^", {ext(119)}},
      {"\033[1;5A", {}},        // Ctrl+Up: no code on the PC keyboard
      {"\033[3;5~", {}},
  });
}

TEST(KeyDecoder, KeysByCodePoint) {
  run_table({
      {"\033[13;5u", {ch(10)}},       // Ctrl+Enter
      {"\033[13u", {ch(13)}},
      {"\033[127;5u", {ch(127)}},     // Ctrl+Backspace
      {"\033[127u", {ch(8)}},
      {"\033[27;5;13~", {ch(10)}},    // xterm modifyOtherKeys
      {"\033[27;5;127~", {ch(127)}},
      {"\033[9;2u", {ext(15)}},
      {"\033[97;3u", {ext(30)}},
      {"\033[99;5u", {ext(0)}},       // Ctrl+C
      {"\033[27u", {ch(27)}},
  });
}

TEST(KeyDecoder, ApplicationKeypad) {
  run_table({{"\033OM", {ch(13)}}, {"\033Oq", {ch('1')}}, {"\033Op", {ch('0')}},
             {"\033Ok", {ch('+')}}, {"\033Om", {ch('-')}}, {"\033On", {ch('.')}}});
}

TEST(KeyDecoder, Utf8AsCodePage437) {
  run_table({
      {"\xc3\xa9", {ch(0x82)}},       // e acute
      {"\xc2\xbd", {ch(0xAB)}},       // one half
      {"\xe2\x96\x91", {ch(0xB0)}},   // light shade
      {"\xe2\x82\xac", {}},           // euro sign: not in the code page
      {"\xc3", {}},                   // cut short
      {"\xc3" "a", {ch('a')}},        // broken: the stray byte starts afresh
      {"\xff\xfe", {}},
      {"\xe0\x80\x83", {}},           // over-long form of Ctrl+C is no break
  });
}

TEST(KeyDecoder, UnknownAndBrokenSequencesAreDropped) {
  run_table({
      {"\033[?1;2c", {}},              // a device attributes report
      {"\033[200~", {}},               // paste brackets
      {"\033[99~", {}},
      {"\033[<0;1;1M", {}},            // mouse report
      {"\033[I", {}},                  // focus in
      {"\033[1;\033x", {ext(45)}},     // cut by a new Esc
      {"\033[1;5\ra", {ch(13), ch('a')}},
      {"\033[1:2A", {}},
      {"\033O\r", {ext(24), ch(13)}},
  });
}

TEST(KeyDecoder, OverlongSequenceIsSkippedWhole) {
  const std::string junk = "\033[" + std::string(40, '1') + "A" + "b";
  EXPECT_EQ(decode(junk), std::vector<PcKey>{ch('b')});

  KeyDecoder d;
  std::vector<PcKey> out;
  d.feed("\033[" + std::string(40, '2'), 0, out);
  d.feed("2222~", 1, out);
  d.feed("c", 2, out);
  EXPECT_EQ(out, std::vector<PcKey>{ch('c')}) << show(out);
}

TEST(KeyDecoder, LoneEscAfterTheDelayExactly) {
  KeyDecoder d;  // 25 ms
  std::vector<PcKey> out;
  d.feed("\033", 100, out);
  EXPECT_TRUE(d.pending());
  EXPECT_EQ(d.deadline_ms(), 125u);
  d.expire(124, out);
  EXPECT_TRUE(out.empty());
  d.expire(125, out);
  EXPECT_EQ(out, std::vector<PcKey>{ch(27)});
  EXPECT_FALSE(d.pending());
}

TEST(KeyDecoder, EscThenKeyWithinOrAfterTheDelay) {
  struct Timed {
    int delay;
    std::uint64_t second_at;
    std::vector<PcKey> keys;
  };
  const std::vector<Timed> cases = {
      {25, 24, {ext(45)}},           // within: Alt+X
      {25, 25, {ch(27), ch('x')}},   // at the delay: Esc, then x
      {25, 300, {ch(27), ch('x')}},
      {100, 99, {ext(45)}},          // a longer $ESCDELAY
      {0, 0, {ch(27), ch('x')}},
  };
  for (const Timed& c : cases) {
    KeyDecoderOptions o;
    o.esc_delay_ms = c.delay;
    KeyDecoder d(o);
    std::vector<PcKey> out;
    d.feed("\033", 0, out);
    d.feed("x", c.second_at, out);
    d.expire(c.second_at + 1000, out);
    EXPECT_EQ(out, c.keys) << "delay " << c.delay << " second byte at " << c.second_at
                           << " got " << show(out);
  }
}

TEST(KeyDecoder, SequenceSplitAcrossReads) {
  KeyDecoder d;
  std::vector<PcKey> out;
  d.feed("\033", 0, out);
  d.feed("[", 5, out);
  d.feed("1;5", 10, out);
  EXPECT_TRUE(out.empty());
  d.feed("D", 20, out);
  EXPECT_EQ(out, std::vector<PcKey>{ext(115)}) << show(out);
}

TEST(KeyDecoder, PendingBytesAtTimeout) {
  const std::vector<Case> cases = {
      {"\033\033", {ch(27), ch(27)}},
      {"\033O", {ext(24)}},        // Alt+Shift+O
      {"\033[", {}},
      {"\033[1;5", {}},
      {"\033[[", {}},
      {"\xe2\x96", {}},
  };
  for (const Case& c : cases) {
    KeyDecoder d;
    std::vector<PcKey> out;
    d.feed(c.bytes, 0, out);
    EXPECT_TRUE(d.pending()) << show(c.bytes);
    d.expire(25, out);
    d.feed("a", 26, out);
    std::vector<PcKey> want = c.keys;
    want.push_back(ch('a'));
    EXPECT_EQ(out, want) << "input: " << show(c.bytes) << " got " << show(out);
  }
}

TEST(KeyDecoder, RandomBytesNeverStick) {
  std::mt19937 rng(1995);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> len(1, 12);
  KeyDecoder d;
  std::vector<PcKey> out;
  std::uint64_t now = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string chunk;
    for (int n = len(rng); n > 0; --n) chunk += static_cast<char>(byte(rng));
    now += static_cast<std::uint64_t>(byte(rng) % 40);
    d.feed(chunk, now, out);
  }
  d.expire(now + 25, out);
  EXPECT_FALSE(d.pending());
  // After the noise the decoder is back to plain typing.
  out.clear();
  d.feed("ok", now + 1000, out);
  EXPECT_EQ(out, (std::vector<PcKey>{ch('o'), ch('k')})) << show(out);
}

PcKey pasted(int c, std::uint32_t paste) {
  return PcKey{static_cast<std::uint8_t>(c), 0, paste};
}

TEST(KeyDecoder, BracketedPasteArrivesAsMarkedCharacters) {
  const std::vector<Case> cases = {
      {"\033[200~85000\033[201~",
       {pasted('8', 1), pasted('5', 1), pasted('0', 1), pasted('0', 1), pasted('0', 1)}},
      // A line end, in any of its spellings, is one Enter.
      {"\033[200~1\r\n2\n3\r4\033[201~",
       {pasted('1', 1), pasted(13, 1), pasted('2', 1), pasted(13, 1), pasted('3', 1),
        pasted(13, 1), pasted('4', 1)}},
      {"\033[200~1\r\r2\033[201~", {pasted('1', 1), pasted(13, 1), pasted(13, 1), pasted('2', 1)}},
      // Control characters, Esc and the keys' own sequences are not keys in a paste.
      {"\033[200~a\tb\003c\033[Dd\x7f\033[201~",
       {pasted('a', 1), pasted('b', 1), pasted('c', 1), pasted('[', 1), pasted('D', 1),
        pasted('d', 1)}},
      // UTF-8 as the code page has it; what it lacks is dropped.
      {"\033[200~\xc3\xa9\xe2\x82\xac\xe2\x95\x90\033[201~", {pasted(0x82, 1), pasted(0xCD, 1)}},
      // Typed keys before and after a paste stay typed keys.
      {"x\033[200~y\033[201~z", {ch('x'), pasted('y', 1), ch('z')}},
      {"\033[200~\033[201~\033[200~q\033[201~", {pasted('q', 2)}},
      // An end marker without a start is nothing.
      {"\033[201~a", {ch('a')}},
  };
  run_table(cases);
}

TEST(KeyDecoder, APasteNeverTimesOutHalfway) {
  // Large pastes come in several reads, with pauses far beyond the Esc delay.
  KeyDecoder d;
  std::vector<PcKey> out;
  d.feed("\033[20", 0, out);
  d.feed("0~ab\033[2", 10, out);
  EXPECT_FALSE(d.pending());  // nothing to time out: no busy wait
  d.expire(5000, out);
  // Not the end marker after all: its Esc is dropped, the rest is text.
  d.feed("02~c\xe2\x95", 6000, out);
  d.expire(20000, out);
  d.feed("\x90", 20001, out);
  d.feed("\033[201", 30000, out);
  d.expire(40000, out);
  d.feed("~e", 40001, out);
  EXPECT_EQ(out, (std::vector<PcKey>{pasted('a', 1), pasted('b', 1), pasted('[', 1),
                                     pasted('2', 1), pasted('0', 1), pasted('2', 1),
                                     pasted('~', 1), pasted('c', 1), pasted(0xCD, 1), ch('e')}))
      << show(out);
}

TEST(KeyDecoder, ADiscardedPasteDropsItsRestAsItComes) {
  KeyDecoder d;
  std::vector<PcKey> out;
  d.feed("\033[200~12", 0, out);
  ASSERT_EQ(out, (std::vector<PcKey>{pasted('1', 1), pasted('2', 1)}));
  EXPECT_FALSE(d.take_discarded());
  d.discard_paste(1);
  d.feed("345", 5, out);
  EXPECT_TRUE(d.take_discarded());
  EXPECT_FALSE(d.take_discarded());  // told once
  d.feed("6\033[201~7\033[200~8\033[201~", 10, out);
  EXPECT_TRUE(d.take_discarded());
  // After the end marker typing and the next paste are whole again.
  EXPECT_EQ(out, (std::vector<PcKey>{pasted('1', 1), pasted('2', 1), ch('7'), pasted('8', 2)}))
      << show(out);
  // Discarding a paste that is over changes nothing.
  d.discard_paste(1);
  d.feed("\033[200~9\033[201~", 20, out);
  EXPECT_EQ(out.back(), pasted('9', 3));
  EXPECT_FALSE(d.take_discarded());
}

TEST(DosKeyStream, DroppingAPasteLeavesTypedKeysAndOtherPastes) {
  pc::DosKeyStream s;
  s.push({pasted('a', 1), pasted('b', 1), ch('x'), pasted('c', 2), ext(59)});
  EXPECT_EQ(s.next(), 'a');
  EXPECT_EQ(s.last_paste(), 1u);
  EXPECT_TRUE(s.drop_paste(1));
  EXPECT_FALSE(s.drop_paste(1));
  std::vector<int> got;
  std::vector<std::uint32_t> from;
  while (s.ready()) {
    got.push_back(s.next());
    from.push_back(s.last_paste());
  }
  EXPECT_EQ(got, (std::vector<int>{'x', 'c', 0, 59}));
  EXPECT_EQ(from, (std::vector<std::uint32_t>{0, 2, 0, 0}));
}

TEST(DosKeyStream, ExtendedKeysAsZeroThenScanCode) {
  pc::DosKeyStream s;
  EXPECT_FALSE(s.ready());
  s.push({ch('a'), ext(59), ext(0), ch(13)});
  std::vector<int> got;
  while (s.ready()) got.push_back(s.next());
  EXPECT_EQ(got, (std::vector<int>{'a', 0, 59, 0, 0, 13}));
}

TEST(Cp437FromUnicode, RoundTripsTheUpperHalf) {
  EXPECT_EQ(pc::cp437_from_unicode(U'A'), 'A');
  EXPECT_EQ(pc::cp437_from_unicode(U'Ç'), 0x80);
  EXPECT_EQ(pc::cp437_from_unicode(U'═'), 0xCD);
  EXPECT_EQ(pc::cp437_from_unicode(U'■'), 0xFE);
  EXPECT_EQ(pc::cp437_from_unicode(U'€'), 0);
}

}  // namespace
