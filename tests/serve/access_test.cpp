// Who may ask the server, as plain rules: the Host a request names, the
// Origin of a change, the token by header, cookie or file; the target as
// the routes see it decoded; and the access log's line, which no request
// can make read as two.
#include "serve/access.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "serve/access_log.h"
#include "serve/http.h"

namespace {

using ::testing::HasSubstr;

// Sixty-four lower-case hexadecimal digits, twice the shortest length the file reader accepts. The
// tests below cut it, lengthen it and change single characters of it, so its length matters: index
// 40 must exist, and the first 31 and 32 characters must be usable as prefixes.
const std::string kToken = "5d41402abc4b2a76b9719d911017c5925d41402abc4b2a76b9719d911017c592";

// The rows show the order of work: blanks around the Host are dropped, the port is cut off, and
// what remains must equal a permitted name whole, without regard to case. Comparing whole is what
// refuses a name that merely starts or ends with a permitted one.
TEST(HostAllowed, NamesThisServerOnly) {
  // The second member lists extra names allowed besides the listening address. These rules are
  // locals that the table below points to, so they must be declared before it and live as long as
  // it does.
  const HostRule loopback4{"127.0.0.1", {}};
  const HostRule loopback6{"::1", {}};
  const HostRule named{"127.0.0.1", {"Planner.Office.Example", "backup.example"}};
  // The names are given in mixed case on purpose: a comparison that lowered only the request's
  // side would fail the rows for this rule.
  const HostRule everywhere4{"0.0.0.0", {}};
  const HostRule everywhere6{"::", {}};
  // A concrete address, as a contrast to the two wildcard rules: under a wildcard another address
  // literal passes, here it must be refused.
  const HostRule one_address{"192.168.1.20", {}};
  struct Case {
    const char* host;
    const HostRule* rule;
    bool allowed;
  };
  // The same Host can appear with opposite results under different rules. The bracketed IPv6
  // loopback, for example, is refused when listening on the IPv4 loopback, but passes when
  // listening on the IPv6 one or, like any literal, on a wildcard.
  const Case cases[] = {
      {"localhost:8470", &loopback4, true},
      {"localhost", &loopback4, true},
      {"LocalHost:8470", &loopback4, true},
      {"  localhost:8470  ", &loopback4, true},
      {"127.0.0.1:8470", &loopback4, true},
      {"127.0.0.1", &loopback4, true},
      // Another port of the same name is the same name: the port is not the point.
      {"127.0.0.1:1", &loopback4, true},
      {"127.0.0.2:8470", &loopback4, false},
      {"[::1]:8470", &loopback4, false},
      {"localhost.evil.example", &loopback4, false},
      {"evil.example:8470", &loopback4, false},
      {"evil.example", &loopback4, false},
      {"", &loopback4, false},
      {":8470", &loopback4, false},
      // IPv6: the address in brackets, with or without a port.
      {"[::1]:8470", &loopback6, true},
      {"[::1]", &loopback6, true},
      {"::1", &loopback6, false},  // no brackets: "" before the first colon
      {"[::1", &loopback6, false},
      {"[::2]:8470", &loopback6, false},
      // --allow-host names, in any case on either side.
      {"planner.office.example:8470", &named, true},
      {"PLANNER.OFFICE.EXAMPLE", &named, true},
      {"Backup.Example:8470", &named, true},
      {"planner.office.example.evil.example", &named, false},
      {"office.example", &named, false},
      // Every address of the machine: any address literal is the listening
      // one, a name (as a rebinding page has) is not.
      {"192.168.1.20:8470", &everywhere4, true},
      {"10.0.0.7", &everywhere4, true},
      {"[fe80::1]:8470", &everywhere4, true},
      {"0.0.0.0:8470", &everywhere4, true},
      {"localhost:8470", &everywhere4, true},
      {"rebind.evil.example:8470", &everywhere4, false},
      {"192.168.1.20.nip.example", &everywhere4, false},
      {"", &everywhere4, false},
      {"[2001:db8::5]:8470", &everywhere6, true},
      {"10.1.2.3:8470", &everywhere6, true},
      {"rebind.evil.example", &everywhere6, false},
      // One address of the machine: that one alone, however literal another is.
      {"192.168.1.20:8470", &one_address, true},
      {"192.168.1.21:8470", &one_address, false},
      {"10.0.0.7", &one_address, false},
      {"rebind.evil.example:8470", &one_address, false},
  };
  for (const Case& c : cases) {
    // The message names the listening address because the Host alone does not identify a row.
    EXPECT_EQ(host_allowed(c.host, *c.rule), c.allowed)
        << "Host \"" << c.host << "\" listening on " << c.rule->listen_host;
  }
}

TEST(SameOrigin, SchemeByTlsThenTheHostAsGiven) {
  struct Case {
    const char* origin;
    const char* host;
    bool tls;
    bool same;
  };
  // Several rows differ from an accepted one in a single respect: the scheme, the port, or a
  // closing slash. An absent origin, passed as "", and the literal "null" are both refused.
  const Case cases[] = {
      {"http://127.0.0.1:8470", "127.0.0.1:8470", false, true},
      {"https://127.0.0.1:8470", "127.0.0.1:8470", false, false},
      {"https://planner.office.example:8470", "planner.office.example:8470", true, true},
      {"http://planner.office.example:8470", "planner.office.example:8470", true, false},
      // The port must be the one the Host names.
      {"http://127.0.0.1:1", "127.0.0.1:8470", false, false},
      {"http://127.0.0.1", "127.0.0.1:8470", false, false},
      {"http://127.0.0.1:8470", "127.0.0.1", false, false},
      // Scheme and name in any case.
      {"HTTP://LocalHost:8470", "localhost:8470", false, true},
      {"http://localhost:8470", "LOCALHOST:8470", false, true},
      {"http://[::1]:8470", "[::1]:8470", false, true},
      {"http://localhost:8470", "127.0.0.1:8470", false, false},
      {"http://evil.example", "127.0.0.1:8470", false, false},
      {"http://127.0.0.1:8470/", "127.0.0.1:8470", false, false},
      {"null", "127.0.0.1:8470", false, false},
      {"", "127.0.0.1:8470", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(same_origin(c.origin, c.host, c.tls), c.same)
        << "Origin \"" << c.origin << "\", Host \"" << c.host << "\", tls " << c.tls;
  }
}

// The word must be followed by a space before anything counts as a token, so a tab or a run-on
// gives "". Blanks around the token are dropped, those inside it are kept. Every failure returns
// "", which makes a missing header and a malformed one look alike to the caller.
TEST(BearerToken, TheTokenAfterBearerInAnyCase) {
  struct Case {
    const char* authorization;
    const char* token;
  };
  const Case cases[] = {
      {"Bearer abc123", "abc123"},
      {"bearer abc123", "abc123"},
      {"BEARER abc123", "abc123"},
      {"  Bearer   abc123  ", "abc123"},
      {"Bearer a+b/c==", "a+b/c=="},
      {"Bearer a b", "a b"},  // one text; same_token then refuses it
      {"Bearer", ""},
      {"Bearer ", ""},
      {"Bearer    ", ""},
      {"Bearerabc123", ""},
      {"Bearer\tabc123", ""},
      {"Basic abc123", ""},
      {"Token abc123", ""},
      {"abc123", ""},
      {"", ""},
  };
  // The input is quoted in the message because some rows differ only in trailing blanks.
  for (const Case& c : cases) {
    EXPECT_EQ(bearer_token(c.authorization), c.token) << "\"" << c.authorization << "\"";
  }
}

// Pairs are separated at ';' and trimmed, then the text before '=' must be exactly the wanted
// name, case included. The first match wins. An absent cookie and one with an empty value both
// give "", so a caller cannot tell them apart.
TEST(CookieValue, TheCookieOfThatNameAlone) {
  // The name ends in digits so that the rows can try one digit more and one digit fewer, which a
  // prefix comparison would confuse with it.
  const std::string name = "quillmere_token_8470";
  struct Case {
    const char* cookies;
    const char* value;
  };
  const Case cases[] = {
      {"quillmere_token_8470=T1", "T1"},
      {"a=1; quillmere_token_8470=T1; b=2", "T1"},
      {"a=1;quillmere_token_8470=T1;b=2", "T1"},
      {"   quillmere_token_8470=T1   ;b=2", "T1"},
      // A name the wanted one is a prefix of, and one that is a prefix of it.
      {"quillmere_token_84700=X9; quillmere_token_8470=T1", "T1"},
      {"quillmere_token_84700=X9", ""},
      {"quillmere_token_847=X9", ""},
      {"xquillmere_token_8470=X9", ""},
      {"QUILLMERE_TOKEN_8470=X9", ""},
      // The value is all after the first '=', as a base64 token needs.
      {"quillmere_token_8470=ab+c/d==", "ab+c/d=="},
      {"quillmere_token_8470=first; quillmere_token_8470=second", "first"},
      {"quillmere_token_8470=", ""},
      {"quillmere_token_8470", ""},
      {"quillmere_token_8470 = T1", ""},
      {"a=1; b=2", ""},
      {";;", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cookie_value(c.cookies, name), c.value) << "\"" << c.cookies << "\"";
  }
}

// Plain equality is not the whole rule: two empty strings are equal, yet the answer must be false,
// so that having no token set does not let in a request that gives none.
TEST(SameToken, TheWholeTokenAndNothingMore) {
  std::string changed = kToken;
  // One character past the middle is altered while the length stays the same, which catches a
  // comparison that checks only length or only the beginning. The choice between '0' and '1'
  // guarantees a difference whatever character stood there.
  changed[40] = changed[40] == '0' ? '1' : '0';
  struct Case {
    const char* what;
    std::string given;
    std::string token;
    bool same;
  };
  const Case cases[] = {
      {"equal", kToken, kToken, true},
      {"cut short", kToken.substr(0, kToken.size() - 1), kToken, false},
      {"longer", kToken + "0", kToken, false},
      {"one character other", changed, kToken, false},
      {"upper case", "5D41402ABC4B2A76B9719D911017C5925D41402ABC4B2A76B9719D911017C592", kToken,
       false},
      {"none given", "", kToken, false},
      {"no token, none given", "", "", false},
      {"no token, one given", "x", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(same_token(c.given, c.token), c.same) << c.what;
  }
}

// The function takes an address to listen on, not a Host header, so the bracketed IPv6 form is
// refused here although the Host test accepts it. The wildcards are refused because they also
// cover the machine's outside addresses. The neighbours 126 and 128 mark the two ends of the 127
// block.
TEST(Loopback, TheMachinesOwnAddressesAlone) {
  struct Case {
    const char* host;
    bool loopback;
  };
  const Case cases[] = {
      {"127.0.0.1", true},
      {"127.255.255.254", true},
      {"127.0.0.2", true},
      {"localhost", true},
      {"LocalHost", true},
      {"::1", true},
      {"0.0.0.0", false},
      {"::", false},
      {"128.0.0.1", false},
      {"126.0.0.1", false},
      {"192.168.1.20", false},
      {"[::1]", false},
      {"127.0.0.1.evil.example", false},
      {"localhost.evil.example", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(loopback(c.host), c.loopback) << "\"" << c.host << "\"";
}

// The result is the token, or "" with the reason in the second argument. Each row writes a real
// file, since the file's type and permission bits are part of what is judged.
TEST(TokenFromFile, AFirstLineOnlyTheOwnerCanRead) {
  // mkdtemp overwrites the six X's in place and so needs a writable buffer; the path is copied
  // from it only once the call has succeeded.
  std::string tmpl = (std::filesystem::temp_directory_path() / "qp-token-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  const std::filesystem::path dir = tmpl;
  const std::string b64 = "q3J1c3Q+L2xpa2U/dGhlL3Rva2VuK3dpdGg9cGFkPT0=";  // 44 characters
  struct Case {
    const char* what;
    std::string bytes;  // none: a directory in the file's place
    mode_t mode;
    std::string token;  // "" when refused
    const char* why;    // words of the reason, when refused
    // Defaulted so that only the directory row has to give it. Empty bytes cannot serve as the
    // sign, because an empty regular file is a case of its own.
    bool directory = false;
  };
  // The rows with wrong permissions hold a good token, so the mode alone must cause the refusal.
  // Lengths 31 and 32 stand on either side of the limit. A ';' inside has to be refused because it
  // would end the value when the token travels as a cookie.
  const Case cases[] = {
      {"hexadecimal", kToken + "\n", 0600, kToken, ""},
      {"base64 with + / =", b64 + "\n", 0600, b64, ""},
      {"no line end", kToken, 0400, kToken, ""},
      {"the first line alone", kToken + "\nsecond line\n", 0600, kToken, ""},
      {"blanks and CR around it", "  " + kToken + "\t\r\n", 0600, kToken, ""},
      {"32 characters", kToken.substr(0, 32), 0600, kToken.substr(0, 32), ""},
      {"31 characters", kToken.substr(0, 31), 0600, "", "shorter than 32 characters"},
      {"empty", "", 0600, "", "shorter than 32 characters"},
      {"readable by the group", kToken, 0640, "", "readable or writable by others"},
      {"readable by all", kToken, 0604, "", "readable or writable by others"},
      {"writable by the group", kToken, 0620, "", "readable or writable by others"},
      {"a blank inside", kToken.substr(0, 20) + " " + kToken.substr(20), 0600, "",
       "a character other than"},
      {"a ';' inside", kToken + ";x", 0600, "", "a character other than"},
      {"a quote inside", "\"" + kToken + "\"", 0600, "", "a character other than"},
      {"a directory", "", 0700, "", "not a regular file", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Files are numbered rather than named after the case, since one label contains a '/'.
    const std::string path = (dir / ("token" + std::to_string(n++))).string();
    if (c.directory) {
      std::filesystem::create_directory(path);
    } else {
      // The stream is a temporary, closed at the end of this statement, so the bytes are in the
      // file before it is read back.
      std::ofstream(path, std::ios::binary) << c.bytes;
    }
    // The mode is set after writing: at creation the process's umask could clear some of the bits,
    // and a file already at 0400 would not open for writing to an ordinary user.
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    // A new string for each row, so that a reason left by an earlier row cannot satisfy this one.
    std::string why;
    EXPECT_EQ(token_from_file(path, why), c.token);
    if (c.token.empty()) {
      EXPECT_THAT(why, HasSubstr(c.why));
    } else {
      EXPECT_EQ(why, "");
    }
  }
  std::string why;
  // This name was never created, so the reason is the system's own text for a missing file.
  EXPECT_EQ(token_from_file((dir / "none").string(), why), "");
  EXPECT_THAT(why, HasSubstr("No such file or directory"));
  std::filesystem::remove_all(dir);
}

// The raw text is divided first, at '?', '&' and '=', and the pieces are decoded afterwards, so an
// escaped separator stays data. In "a%3Db=c" the only raw '=' is the second one, which gives the
// name "a=b" and the value "c". Dot segments and repeated slashes are not folded, and repeated
// parameters are kept in order.
TEST(SplitTarget, PathAndQueryDecodedOnce) {
  struct Case {
    const char* target;
    std::string path;
    HttpFields query;
  };
  const Case cases[] = {
      {"/api/clients", "/api/clients", {}},
      {"/api/clients/A%20B", "/api/clients/A B", {}},
      // '+' is a blank in a query alone.
      {"/api/clients/A+B", "/api/clients/A+B", {}},
      {"/x?name=A+B", "/x", {{"name", "A B"}}},
      {"/x?name=A%2BB", "/x", {{"name", "A+B"}}},
      {"/x?A+B=1", "/x", {{"A B", "1"}}},
      // "%2F" is a '/' like any other once decoded.
      {"/api/clients/..%2Fx/whatif", "/api/clients/../x/whatif", {}},
      {"/%2F%2Fevil.example/x", "///evil.example/x", {}},
      {"/api/clients/%2e%2e", "/api/clients/..", {}},
      // A bad escape stays as it is.
      {"/a%zzb?v=%zz", "/a%zzb", {{"v", "%zz"}}},
      {"/a%?v=%4", "/a%", {{"v", "%4"}}},
      // A parameter's name ends at its first '='.
      {"/g?rows=agee1=60:65:1", "/g", {{"rows", "agee1=60:65:1"}}},
      {"/g?rows=agee1%3D60:65:1", "/g", {{"rows", "agee1=60:65:1"}}},
      {"/g?a%3Db=c", "/g", {{"a=b", "c"}}},
      {"/g?rows=agee1=60:65:1&cols=return", "/g", {{"rows", "agee1=60:65:1"}, {"cols", "return"}}},
      // Empty pairs are none; a name without '=' has the value "".
      {"/x?&&a=1&&b=&c&", "/x", {{"a", "1"}, {"b", ""}, {"c", ""}}},
      {"/x?", "/x", {}},
      {"/x?=v", "/x", {{"", "v"}}},
      // Only the first '?' ends the path.
      {"/x?a=1?b=2", "/x", {{"a", "1?b=2"}}},
      {"/x?a=1&a=2", "/x", {{"a", "1"}, {"a", "2"}}},
      {"/x?t=%00", "/x", {{"t", std::string(1, '\0')}}},
  };
  for (const Case& c : cases) {
    std::string path = "unset";
    // Both outputs start with leftovers, so a row with no query passes only if split_target clears
    // the fields instead of adding to them.
    HttpFields query{{"left", "over"}};
    split_target(c.target, path, query);
    EXPECT_EQ(path, c.path) << c.target;
    EXPECT_EQ(query, c.query) << c.target;
  }
}

// The vector holds both values of "a"; param returns the earlier one, and "" for a name that is
// not there.
TEST(SplitTarget, FirstParameterOfANameIsTheOneTaken) {
  Request req;
  split_target("/x?a=1&b=2&a=3", req.path, req.query);
  EXPECT_EQ(req.param("a"), "1");
  EXPECT_EQ(req.param("b"), "2");
  EXPECT_EQ(req.param("A"), "") << "a parameter's name in its own case";
  EXPECT_EQ(req.param("c"), "");
}

// Decoding is one pass from left to right, and a '%' without two hexadecimal digits after it is
// copied as it stands. In "%%41" the first '%' is copied and "%41" becomes 'A', giving "%A".
TEST(PercentDecoded, EscapesAndPlus) {
  struct Case {
    std::string text;
    bool plus_is_blank;
    // A std::string and not a C string, because a decoded NUL byte would otherwise end the
    // expected text.
    std::string decoded;
  };
  const Case cases[] = {
      {"a+b", true, "a b"},
      {"a+b", false, "a+b"},
      {"%2B", true, "+"},  // an escaped '+' is a '+'
      {"%41%42c", false, "ABc"},
      {"%4a%4A", false, "JJ"},
      {"%e2%82%ac", false, "\xe2\x82\xac"},
      {"%00", false, std::string(1, '\0')},
      {"%0A", true, "\n"},
      {"%", false, "%"},
      {"%4", false, "%4"},
      {"a%4", false, "a%4"},
      {"100%", false, "100%"},
      {"%zz", false, "%zz"},
      {"%4g1", false, "%4g1"},
      {"%%41", false, "%A"},
      {"%2", true, "%2"},
      {"", true, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(percent_decoded(c.text, c.plus_is_blank), c.decoded)
        << "\"" << c.text << "\" plus_is_blank " << c.plus_is_blank;
  }
}

// Bytes are encoded one at a time with upper-case digits, so a two-byte UTF-8 letter becomes two
// escapes. The slash is left alone to keep paths readable, while '%' itself is escaped, without
// which the text could not be decoded back.
TEST(PercentEncoded, AllButLettersDigitsAndFourMarksAndSlash) {
  struct Case {
    std::string text;
    std::string encoded;
  };
  const Case cases[] = {
      {"abcXYZ019-._~/", "abcXYZ019-._~/"},
      {"a b", "a%20b"},
      {"a+b/c==", "a%2Bb/c%3D%3D"},
      {"%", "%25"},
      {"?&#", "%3F%26%23"},
      {"\"\n\r\t", "%22%0A%0D%09"},
      {std::string(1, '\0'), "%00"},
      {"\x7f", "%7F"},
      {"\xc3\xa9", "%C3%A9"},
      {"\\", "%5C"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(percent_encoded(c.text), c.encoded) << c.text;
}

// The address printed at start carries the token encoded; the query's
// decoding must give it back whatever its characters.
TEST(PercentEncoded, ATokenComesBackThroughTheQuery) {
  std::string every_byte;
  // The counter is an int because an unsigned char would wrap at 255 and the loop would not end.
  // The string includes NUL and all the characters that divide a query.
  for (int b = 0; b < 256; ++b) every_byte.push_back(static_cast<char>(b));
  const std::string tokens[] = {
      kToken,     "q3J1c3Q+L2xpa2U/dGhlL3Rva2VuK3dpdGg9cGFkPT0=", "++++////====", "a b&c=d?e#f%g",
      every_byte,
  };
  for (const std::string& token : tokens) {
    std::string path;
    HttpFields query;
    split_target("/?token=" + percent_encoded(token), path, query);
    // A stray separator left unescaped would show up here as a second parameter. The check stops
    // the test because the first element is read next.
    ASSERT_EQ(query.size(), 1u) << token;
    EXPECT_EQ(query[0].first, "token");
    EXPECT_EQ(query[0].second, token);
    EXPECT_EQ(path, "/");
  }
  // Not encoded, a base64 token's '+' would come back a blank.
  std::string path;
  HttpFields query;
  split_target("/?token=ab+cd==", path, query);
  // The closing "==" survives even unescaped, since only the first '=' of a pair divides it.
  EXPECT_EQ(query, (HttpFields{{"token", "ab cd=="}}));
}

// Method and path are percent-encoded and an empty one is written as "-", which keeps the number
// of fields fixed. The time is given to one decimal, so 12.34 becomes 12.3.
TEST(AccessLine, FiveFieldsOnOneLineWhateverTheRequest) {
  struct Case {
    std::string method;
    std::string path;
    int status;
    double ms;
    std::string line;
  };
  // The path given is the decoded one, so a lone '%' in it is logged as "%25" and a blank as
  // "%20".
  const Case cases[] = {
      {"GET", "/api/clients", 200, 3.0, "GET /api/clients 200 3.0 ms\n"},
      {"PUT", "/api/clients/SMIT/funds", 409, 12.34, "PUT /api/clients/SMIT/funds 409 12.3 ms\n"},
      {"", "", 400, 0.0, "- - 400 0.0 ms\n"},
      {"", "/x", 408, 5000.0, "- /x 408 5000.0 ms\n"},
      {"GET", "", 400, 0.5, "GET - 400 0.5 ms\n"},
      {"GET", "/api/clients/A B", 404, 1.0, "GET /api/clients/A%20B 404 1.0 ms\n"},
      // A path that would end this line and start a forged one.
      {"GET", "/x 200 0.1 ms\n\"", 404, 2.0, "GET /x%20200%200.1%20ms%0A%22 404 2.0 ms\n"},
      {"GET", "/x\r\nGET /y 200 0.1 ms", 404, 2.0,
       "GET /x%0D%0AGET%20/y%20200%200.1%20ms 404 2.0 ms\n"},
      {"GET", "/\x1b[2J\x07", 404, 1.0, "GET /%1B%5B2J%07 404 1.0 ms\n"},
      {"GET", "/caf\xc3\xa9", 404, 1.0, "GET /caf%C3%A9 404 1.0 ms\n"},
      {"GET", "/100%", 404, 1.0, "GET /100%25 404 1.0 ms\n"},
      {"G T\n", "/", 400, 1.0, "G%20T%0A / 400 1.0 ms\n"},
      {"\"GET\"", "/", 400, 1.0, "%22GET%22 / 400 1.0 ms\n"},
  };
  for (const Case& c : cases) {
    const std::string line = access_line(c.method, c.path, c.status, c.ms);
    EXPECT_EQ(line, c.line);
    // However the request came, the line has five fields between single
    // blanks, one line end, and no quote or control byte.
    ASSERT_FALSE(line.empty());
    // back() and the size minus one below need a line that is not empty, which the assertion above
    // has settled.
    EXPECT_EQ(line.back(), '\n') << line;
    const std::string body = line.substr(0, line.size() - 1);
    // Starts with one empty field and opens another at each blank, so four blanks make five
    // fields. Two blanks in a row would leave an empty field, which the later loop reports.
    std::vector<std::string> fields(1);
    for (const char ch : body) {
      // Where char is signed, a byte above 0x7f would be negative and be mistaken for a control
      // byte.
      const auto u = static_cast<unsigned char>(ch);
      EXPECT_FALSE(u < 0x20 || u == 0x7f || ch == '"') << "byte " << int(u) << " in " << line;
      if (ch == ' ') {
        fields.emplace_back();
      } else {
        fields.back().push_back(ch);
      }
    }
    // Stops this test on a wrong count, since fields 2 and 4 are indexed below.
    ASSERT_EQ(fields.size(), 5u) << line;
    for (const std::string& f : fields) EXPECT_FALSE(f.empty()) << line;
    EXPECT_EQ(fields[2], std::to_string(c.status));
    EXPECT_EQ(fields[4], "ms");
  }
}

}  // namespace
