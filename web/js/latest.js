// Answers taken in the order they were asked, not the order they come
// back: a slow answer to an older request never draws over a newer one.
// Needs no page, so it is tested without a browser.

// A request function: each call asks anew, and show has the answer only if
// no later call (or drop) came before the answer did.
export function latest(ask, show) {
  let newest = 0;
  const request = async (...args) => {
    const mine = ++newest;
    const answer = await ask(...args);
    if (mine === newest) show(answer);
  };
  // Something newer than every request so far, as a field typed in after a
  // solve was asked: their answers are dropped.
  request.drop = () => { newest += 1; };
  return request;
}
