'use strict';
// A call's parameters with checked, bounded reads: a bad value refuses the call, as the host's
// embedded service refuses it. Errors carry the codes the host's server backend maps back to
// its kinds of refusal.

const {isValidId, ID_LENGTH} = require('./rules');

const MAX_PAYLOAD = 64 * 1024;
const CODES = {
  BAD_REQUEST: 142,  // Parse.Error.VALIDATION_ERROR
  NOT_FOUND: 101,    // Parse.Error.OBJECT_NOT_FOUND
  BUSY: 124,         // Parse.Error.TIMEOUT
  FAILURE: 1,        // Parse.Error.INTERNAL_SERVER_ERROR
};

function refuse(message) {
  return new Parse.Error(CODES.BAD_REQUEST, message);
}

function notFound(message) {
  return new Parse.Error(CODES.NOT_FOUND, message);
}

// A decimal as a text ("12.5", "-3e2"); the non-finite texts parse too and are refused by range.
const DECIMAL = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;

class Payload {
  constructor(params) {
    if (params === null || typeof params !== 'object' || Array.isArray(params)) throw refuse('payload is not a JSON object');
    let size;
    try {
      size = JSON.stringify(params).length;
    } catch (e) {
      throw refuse('malformed payload');
    }
    if (size > MAX_PAYLOAD) throw refuse('payload too long');
    this.json = params;
  }

  has(key) {
    const v = Object.hasOwn(this.json, key) ? this.json[key] : undefined;
    return v !== undefined && v !== null;
  }

  primitive(key) {
    const v = Object.hasOwn(this.json, key) ? this.json[key] : undefined;
    if (v === undefined || v === null || (typeof v !== 'string' && typeof v !== 'number' && typeof v !== 'boolean')) {
      throw refuse(`${key} missing`);
    }
    return v;
  }

  text(key, maxLength) {
    const v = this.primitive(key);
    if (typeof v !== 'string') throw refuse(`${key} is not a text`);
    if (v.length > maxLength) throw refuse(`${key} is longer than ${maxLength}`);
    return v;
  }

  optionalText(key, maxLength, fallback) {
    return this.has(key) ? this.text(key, maxLength) : fallback;
  }

  number(key, min, max) {
    const p = this.primitive(key);
    let v;
    if (typeof p === 'number') {
      v = p;
    } else if (typeof p === 'string') {
      const t = p.trim();
      if (DECIMAL.test(t)) v = Number(t);
      else if (/^[+-]?(NaN|Infinity)$/.test(t)) v = NaN;
      else throw refuse(`${key} is not a number`);
    } else {
      throw refuse(`${key} is not a number`);
    }
    if (!Number.isFinite(v) || v < min || v > max) throw refuse(`${key} out of range: ${v}`);
    return v;
  }

  optionalNumber(key, min, max, fallback) {
    return this.has(key) ? this.number(key, min, max) : fallback;
  }

  integer(key, min, max) {
    const v = this.number(key, min, max);
    if (!Number.isInteger(v)) throw refuse(`${key} is not a whole number`);
    return v;
  }

  optionalInteger(key, min, max, fallback) {
    return this.has(key) ? this.integer(key, min, max) : fallback;
  }

  objectId(key) {
    const id = this.text(key, ID_LENGTH);
    if (!isValidId(id)) throw notFound(`no record ${id}`);
    return id;
  }
}

module.exports = {Payload, CODES, refuse, notFound};
