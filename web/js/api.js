// The server's API. The access token travels as the server's cookie; every
// answer that is not a document is one line of error.
import { showError } from "./dom.js";

export function clientPath(code, rest = "") {
  return `/api/clients/${encodeURIComponent(code)}${rest}`;
}

export async function call(method, path, { body, etag } = {}) {
  const headers = {};
  if (body !== undefined) headers["Content-Type"] = "application/json";
  if (etag) headers["If-Match"] = etag;
  let res;
  try {
    res = await fetch(path, { method, headers, body: body === undefined ? undefined : JSON.stringify(body),
                              credentials: "same-origin" });
  } catch (e) {
    return { status: 0, error: "the server cannot be reached" };
  }
  const type = res.headers.get("Content-Type") || "";
  let doc = null;
  if (type.startsWith("application/json")) {
    try { doc = await res.json(); } catch (e) { doc = null; }
  }
  const out = { status: res.status, etag: res.headers.get("ETag"), doc };
  if (!res.ok) out.error = (doc && doc.error) || `the server answered ${res.status}`;
  return out;
}

// A GET whose failure is shown on the page's one error line.
export async function load(path) {
  const r = await call("GET", path);
  if (r.error) {
    showError(r.error);
    return null;
  }
  return r;
}
