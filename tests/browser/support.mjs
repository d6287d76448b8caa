// What every browser test shares: the real server on a free port in a
// scratch folder, Debian's Chromium driven by Playwright, the command line
// run on the same folder, and a tally of failures.
import { execFileSync, spawn, spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

export const here = path.dirname(fileURLToPath(import.meta.url));
export const binary = process.argv[2];
export const SKIP = 77;

export const SIZES = [
  { name: "desk", width: 1280, height: 800 },
  { name: "tablet", width: 768, height: 1024 },
];

function onPath(name) {
  for (const dir of (process.env.PATH || "").split(":")) {
    const p = path.join(dir, name);
    if (existsSync(p)) return p;
  }
  return null;
}

let playwright = null;
try {
  playwright = await import("playwright-core");
} catch (e) {
  playwright = null;
}

export async function browser() {
  const exe = process.env.CHROMIUM || onPath("chromium");
  if (!playwright || !exe) {
    console.log("SKIP: no playwright-core (npm ci) or no chromium (scripts/install-deps.sh)");
    process.exit(SKIP);
  }
  // The sandbox needs user namespaces that a container or root may lack.
  return playwright.chromium.launch({ executablePath: exe, args: ["--no-sandbox"] });
}

export function scratch() {
  return mkdtempSync(path.join(tmpdir(), "qp-pages-"));
}

// The married household's files, byte for byte, from the command-line tests.
export const HOUSEHOLD = Object.fromEntries(
  Object.entries(JSON.parse(execFileSync("python3", [path.join(here, "fixtures.py")]).toString()))
    .map(([k, v]) => [k, Buffer.from(v, "latin1")]));

export function writeHousehold(folder, code = "SMIT", suffixes = ["10", "11", "13", "12"]) {
  const pad = code.padEnd(4);
  for (const s of suffixes) {
    const data = Buffer.from(HOUSEHOLD[s].toString("latin1").replace("SMIT FILE", `${code} FILE`), "latin1");
    writeFileSync(path.join(folder, pad + s), data);
  }
}

export function readFile(folder, name) {
  return readFileSync(path.join(folder, name));
}

// The command line on the folder: its standard output.
export function cli(folder, ...args) {
  const r = spawnSync(binary, ["-C", folder, ...args], { encoding: "utf8" });
  if (r.status !== 0) throw new Error(`quillmere ${args.join(" ")}: ${r.status} ${r.stderr}`);
  return r.stdout;
}

export async function server(folder) {
  const proc = spawn(binary, ["-C", folder, "serve", "--listen", "127.0.0.1:0"],
                     { stdio: ["ignore", "pipe", "ignore"] });
  const line = await new Promise((resolve) => {
    createInterface({ input: proc.stdout }).once("line", resolve);
  });
  const m = line.match(/^(http:\/\/127\.0\.0\.1:\d+)\/\?token=(\S+)$/);
  if (!m) throw new Error(`no address printed: ${line}`);
  return { url: line, origin: m[1], token: m[2], stop: () => proc.kill("SIGTERM") };
}

// A page opened at the address the server printed, then at a view.
export async function open(context, srv, view = "") {
  const page = await context.newPage();
  page.on("pageerror", (e) => fail(`script error: ${e.message}`));
  await page.goto(srv.url);
  if (view) await page.goto(`${srv.origin}/#${view}`);
  return page;
}

// The full-screen program holding a client in tmux, until release().
export async function holdClient(folder, code) {
  const proc = spawn("python3", [path.join(here, "hold_client.py"), binary, folder, code],
                     { stdio: ["pipe", "pipe", "inherit"] });
  const line = await new Promise((resolve) => {
    createInterface({ input: proc.stdout }).once("line", resolve);
  });
  if (line !== "held") throw new Error(`the program did not hold ${code}: ${line}`);
  return () => new Promise((resolve) => { proc.on("exit", resolve); proc.stdin.end(); });
}

let failures = 0;
export function fail(message) {
  failures += 1;
  console.log(`FAIL: ${message}`);
}
export function check(ok, message) {
  if (!ok) fail(message);
}
export function equal(got, want, what) {
  const same = Buffer.isBuffer(want) ? Buffer.isBuffer(got) && got.equals(want) : JSON.stringify(got) === JSON.stringify(want);
  if (!same) fail(`${what}: got ${JSON.stringify(Buffer.isBuffer(got) ? got.toString("latin1") : got)}, want ${JSON.stringify(Buffer.isBuffer(want) ? want.toString("latin1") : want)}`);
}
export function finish(folders = []) {
  for (const f of folders) rmSync(f, { recursive: true, force: true });
  if (failures) {
    console.log(`${failures} failure(s)`);
    process.exit(1);
  }
  console.log("ok");
  process.exit(0);
}

// Every figure of a line of text, in order: what a row of a report says.
export function figuresOf(text) {
  return (text.match(/-?\.?\d[\d.]*/g) || []).map(Number);
}
