// The pages' answers taken in the order they were asked, without a browser:
// fetch is faked and its answers come back in the order each test says.
import assert from "node:assert/strict";
import { test } from "node:test";
import { latest } from "../../web/js/latest.js";
import { liveWhatif } from "../../web/js/whatif.js";

// A fetch whose answers wait until the test gives them, each by its
// request's number.
function fakeFetch() {
  const asked = [];
  globalThis.fetch = (url, init) => new Promise((resolve, reject) => {
    asked.push({ url, method: init.method, body: init.body === undefined ? undefined : JSON.parse(init.body),
                 answer: (status, doc) => resolve(new Response(JSON.stringify(doc), {
                   status, headers: { "Content-Type": "application/json" } })),
                 refuse: () => reject(new TypeError("network")) });
  });
  return asked;
}

// A what-if answer: only the GAP differs between them.
const answer = (gap) => ({ base: { gap: 15373 }, whatif: { gap } });

// The what-if's view as the page keeps it: the GAP drawn and the errors shown.
function whatifPage(typed) {
  const view = { gaps: [], errors: [] };
  const recompute = liveWhatif("SMIT", () => ({ ...typed }), (r) => {
    if (r.error) view.errors.push(r.error);
    else view.gaps.push(r.doc.whatif.gap);
  });
  return { view, recompute };
}

test("the first change's answer coming last is not drawn over the second's", async () => {
  const asked = fakeFetch();
  const typed = { agee1: "67", invret: ".09" };
  const { view, recompute } = whatifPage(typed);
  typed.agee1 = "64";
  const first = recompute();
  typed.invret = ".08";
  const second = recompute();
  assert.equal(asked.length, 2);
  for (const a of asked) {
    assert.equal(a.method, "POST");
    assert.equal(a.url, "/api/clients/SMIT/whatif/compute");
  }
  // Each request carries the fields as they were when it was asked.
  assert.deepEqual(asked[0].body, { fields: { agee1: "64", invret: ".09" } });
  assert.deepEqual(asked[1].body, { fields: { agee1: "64", invret: ".08" } });
  asked[1].answer(200, answer(5812));
  await second;
  asked[0].answer(200, answer(7605));
  await first;
  assert.deepEqual(view.gaps, [5812]);
  assert.deepEqual(view.errors, []);
});

test("answers that come in order are each drawn, the newest last", async () => {
  const asked = fakeFetch();
  const { view, recompute } = whatifPage({ agee1: "64" });
  const first = recompute();
  asked[0].answer(200, answer(7605));
  await first;
  const second = recompute();
  asked[1].answer(200, answer(5812));
  await second;
  assert.deepEqual(view.gaps, [7605, 5812]);
});

test("of three changes only the third's answer is drawn, whatever comes first", async () => {
  const asked = fakeFetch();
  const { view, recompute } = whatifPage({ agee1: "6" });
  const waits = [recompute(), recompute(), recompute()];
  asked[1].answer(200, answer(2));
  await waits[1];
  asked[2].answer(200, answer(3));
  await waits[2];
  asked[0].answer(200, answer(1));
  await waits[0];
  assert.deepEqual(view.gaps, [3]);
});

test("an older request's failure after the newest answer shows no error", async () => {
  const asked = fakeFetch();
  const { view, recompute } = whatifPage({ agee1: "64" });
  const waits = [recompute(), recompute(), recompute()];
  asked[2].answer(200, answer(5812));
  await waits[2];
  asked[0].refuse();
  asked[1].answer(400, { error: "agee1: too long" });
  await Promise.all(waits);
  assert.deepEqual(view.gaps, [5812]);
  assert.deepEqual(view.errors, []);
});

test("the newest request's failure is shown", async () => {
  const asked = fakeFetch();
  const { view, recompute } = whatifPage({ agee1: "64" });
  const waits = [recompute(), recompute()];
  asked[1].refuse();
  await waits[1];
  asked[0].answer(200, answer(7605));
  await waits[0];
  assert.deepEqual(view.gaps, []);
  assert.deepEqual(view.errors, ["the server cannot be reached"]);
});

test("drop passes over the answers asked before it, not those after", async () => {
  const shown = [];
  const gates = [];
  const request = latest((n) => new Promise((resolve) => { gates[n] = () => resolve(n); }), (n) => shown.push(n));
  const before = request(0);
  request.drop();
  gates[0]();
  await before;
  assert.deepEqual(shown, []);
  const after = request(1);
  gates[1]();
  await after;
  assert.deepEqual(shown, [1]);
});

test("each request's own arguments reach the asking", async () => {
  const shown = [];
  const request = latest(async (a, b) => `${a}${b}`, (x) => shown.push(x));
  await request("6", "4");
  assert.deepEqual(shown, ["64"]);
});
